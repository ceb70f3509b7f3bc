/*
 * Checks how a SpriteSheet hands out handles and how SpriteAtlas packs and paints the registered
 * sprites. A sheet only collects descriptions and paint callbacks; the pixels appear when Build
 * runs over it, and a handle then leads to the sprite's region in the atlas.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteSheet.h"

namespace hh {
namespace {

// Copies the colour into the callback, which is called only later, when the atlas is built.
SpritePaint Flood(glm::vec4 colour) {
    return [colour](SpritePainter& p) { p.Flood(colour); };
}

TEST(SpriteSheetTest, HandlesFollowRegistrationAfterTheWhiteSquare) {
    SpriteSheet sheet;
    // A new sheet already holds the white square at index 0, so the first sprite added gets index
    // 1.
    ASSERT_EQ(sheet.All().size(), 1u);
    EXPECT_EQ(sheet.Info(kWhiteSquare).name, "WhiteSquare");

    const SpriteHandle red = sheet.Add("Red", {16, 16}, 4, false, Flood({1, 0, 0, 1}));
    const SpriteHandle dial = sheet.Add("Dial", {32, 24}, 0, true, Flood({0, 0, 1, 1}));
    EXPECT_EQ(red.index, 1);
    EXPECT_EQ(dial.index, 2);
    EXPECT_EQ(sheet.Find("Dial"), dial);
    // Names are matched by case, and a name not found gives a handle that tests as false.
    EXPECT_FALSE(sheet.Find("dial"));
    EXPECT_EQ(sheet.Info(dial).nativeSize, glm::ivec2(32, 24));
    EXPECT_TRUE(sheet.Info(dial).radialFill);
    EXPECT_EQ(sheet.Info(red).border, 4);

    // A taken name keeps its first sprite.
    EXPECT_EQ(sheet.Add("Red", {64, 64}, 0, false, Flood({0, 1, 0, 1})), red);
    EXPECT_EQ(sheet.All().size(), 3u);
    EXPECT_EQ(sheet.Info(red).nativeSize, glm::ivec2(16, 16));
}

TEST(SpriteSheetTest, TheAtlasPaintsEverySpriteIntoItsOwnRegion) {
    SpriteSheet sheet;
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<SpriteHandle> handles;
    // Wide enough that the shelf packing has to start a second row.
    for (int i = 0; i < 3; ++i)
        handles.push_back(sheet.Add("S" + std::to_string(i), {400, 40 + 8 * i}, 0, false, Flood(colours[i])));
    const SpriteAtlas atlas = SpriteAtlas::Build(sheet);

    for (size_t i = 0; i < handles.size(); ++i) {
        const AtlasRegion& r = atlas.Region(handles[i]);
        EXPECT_EQ(r.size, sheet.Info(handles[i]).nativeSize);
        // Regions sit at different places, so a sprite painted into the wrong one shows up as a
        // wrong colour at its centre.
        const glm::u8vec4 centre = atlas.image().At(r.origin.x + r.size.x / 2, r.origin.y + r.size.y / 2);
        EXPECT_EQ(glm::ivec4(centre), glm::ivec4(colours[i] * 255.0f)) << "sprite " << i;
        for (size_t j = 0; j < i; ++j) {
            const AtlasRegion& o = atlas.Region(handles[j]);
            // Two rectangles are apart when one starts at or beyond the other's end on either
            // axis. Touching edges are allowed.
            const bool apart = r.origin.x >= o.origin.x + o.size.x || o.origin.x >= r.origin.x + r.size.x ||
                               r.origin.y >= o.origin.y + o.size.y || o.origin.y >= r.origin.y + r.size.y;
            EXPECT_TRUE(apart) << "sprites " << j << " and " << i << " overlap";
        }
    }
    const glm::u8vec4 white =
        atlas.image().At(atlas.Region(kWhiteSquare).origin.x, atlas.Region(kWhiteSquare).origin.y);
    EXPECT_EQ(glm::ivec4(white), glm::ivec4(255));
}

}  // namespace
}  // namespace hh
