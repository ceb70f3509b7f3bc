/*
 * Checks the painted sprite sheet texel by texel, along with the list that describes its sprites.
 * One atlas is built for the whole fixture suite; each fixture test walks AllSprites(), looks up a
 * sprite's region by id and reads that part of the shared image. The tests therefore have to leave
 * the atlas unchanged. The last test needs no atlas and checks only the list and its lookups.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/art/SpriteId.h"
#include "platform/render/SpriteAtlas.h"

namespace hh {
namespace {

class GameSpritesTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once before the suite's first test and makes a new fixture object per
    // test, so the atlas has to be static to outlive a single test.
    static void SetUpTestSuite() { atlas_ = new SpriteAtlas(SpriteAtlas::Build()); }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static SpriteAtlas* atlas_;
};
SpriteAtlas* GameSpritesTest::atlas_ = nullptr;

TEST_F(GameSpritesTest, RegionsHaveTheNativeSizeAndNeverTouch) {
    const RgbaImage& image = atlas_->image();
    for (const SpriteInfo& a : AllSprites()) {
        const AtlasRegion& ra = atlas_->Region(a.id);
        EXPECT_EQ(ra.size, a.nativeSize) << a.name;
        // Origins from 1 and ends at most size - 1 keep a margin of one texel free on every side
        // of the image.
        EXPECT_GE(ra.origin.x, 1);
        EXPECT_GE(ra.origin.y, 1);
        EXPECT_LE(ra.origin.x + ra.size.x, image.width - 1) << a.name;
        EXPECT_LE(ra.origin.y + ra.size.y, image.height - 1) << a.name;
        for (const SpriteInfo& b : AllSprites()) {
            if (a.id == b.id) continue;
            const AtlasRegion& rb = atlas_->Region(b.id);
            // At least a few texels apart, so that filtering never mixes neighbours.
            const bool apart =
                ra.origin.x + ra.size.x + 4 <= rb.origin.x || rb.origin.x + rb.size.x + 4 <= ra.origin.x ||
                ra.origin.y + ra.size.y + 4 <= rb.origin.y || rb.origin.y + rb.size.y + 4 <= ra.origin.y;
            // One separated side is enough. A sprite at x 1 that is 64 wide ends at 65, so a
            // neighbour to its right must start at 69 or later.
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

TEST_F(GameSpritesTest, SpritesAreAntiAliasedPremultipliedShapes) {
    const RgbaImage& image = atlas_->image();
    std::set<uint64_t> distinct;  // a hash of each sprite's pixels
    for (const SpriteInfo& info : AllSprites()) {
        const AtlasRegion& r = atlas_->Region(info.id);
        int opaque = 0;
        int partial = 0;
        uint64_t hash = 1469598103934665603ull;
        for (int y = r.origin.y; y < r.origin.y + r.size.y; ++y) {
            for (int x = r.origin.x; x < r.origin.x + r.size.x; ++x) {
                const glm::u8vec4 p = image.At(x, y);
                for (const uint8_t channel : {p.x, p.y, p.z, p.w}) hash = (hash ^ channel) * 1099511628211ull;
                // Premultiplied colour is already scaled by alpha, so no colour channel may exceed
                // it. The assertion stops at the first bad texel rather than reporting thousands.
                ASSERT_LE(std::max({p.x, p.y, p.z}), p.w)
                    << info.name << " is not premultiplied at " << x << "," << y;
                opaque += p.w == 255 ? 1 : 0;
                partial += p.w > 0 && p.w < 255 ? 1 : 0;
            }
        }
        distinct.insert(hash);
        EXPECT_GT(opaque, r.size.x * r.size.y / 20) << info.name << " is (nearly) empty";
        // This sprite fills its whole region, so it has neither soft edges nor a clear corner and
        // skips those two checks.
        if (info.id == SpriteId::WhiteSquare) {
            EXPECT_EQ(opaque, r.size.x * r.size.y);
            continue;
        }
        EXPECT_GT(partial, r.size.x / 2) << info.name << " has hard edges";
        EXPECT_EQ(image.At(r.origin.x, r.origin.y).w, 0) << info.name << " should have a transparent corner";
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kSpriteCount)) << "two sprites are painted alike";
}

TEST_F(GameSpritesTest, NineSliceSpritesStretchOnlyUniformMiddles) {
    const RgbaImage& image = atlas_->image();
    for (const SpriteInfo& info : AllSprites()) {
        if (info.border == 0) continue;
        // Both borders must leave a middle to stretch: a border of 16 needs a size of at least 33.
        ASSERT_LT(2 * info.border, info.nativeSize.x) << info.name;
        ASSERT_LT(2 * info.border, info.nativeSize.y) << info.name;
        const AtlasRegion& r = atlas_->Region(info.id);
        // Between the borders every row is constant across, and down the middle only a smooth shading
        // changes: stretching either shows no seams or distortion.
        for (int y = 0; y < r.size.y; ++y) {
            const glm::u8vec4 first = image.At(r.origin.x + info.border, r.origin.y + y);
            for (int x = info.border; x < r.size.x - info.border; ++x) {
                ASSERT_EQ(image.At(r.origin.x + x, r.origin.y + y), first) << info.name << " row " << y;
            }
        }
        for (int x = 0; x < r.size.x; ++x) {
            // Starting one past the border keeps both compared rows inside the middle. The signed
            // conversion matters, as 3 - 5 in unsigned bytes would wrap to 254.
            for (int y = info.border + 1; y < r.size.y - info.border; ++y) {
                const glm::ivec4 step = glm::abs(glm::ivec4(image.At(r.origin.x + x, r.origin.y + y)) -
                                                 glm::ivec4(image.At(r.origin.x + x, r.origin.y + y - 1)));
                ASSERT_LE(std::max({step.x, step.y, step.z, step.w}), 2) << info.name << " column " << x;
            }
        }
    }
}

TEST(GameSpriteListTest, EachSpriteIdIsItsHandleAndNamesFindTheirSprite) {
    ASSERT_EQ(AllSprites().size(), static_cast<size_t>(kSpriteCount)) << "the sheet holds the game's list";
    for (const SpriteInfo& info : AllSprites()) {
        EXPECT_EQ(FindSprite(info.name), info.id);
        // Comparing addresses demands the list's own entry, not an equal copy.
        EXPECT_EQ(&GetSpriteInfo(info.id), &info);
    }
    EXPECT_EQ(FindSprite("Coin"), SpriteId::Coin);
    EXPECT_FALSE(FindSprite("coin-sprite"));
    EXPECT_TRUE(GetSpriteInfo(SpriteId::Circle).radialFill);
    EXPECT_TRUE(GetSpriteInfo(SpriteId::Ring).radialFill);
    EXPECT_FALSE(GetSpriteInfo(SpriteId::RoundedPanel).radialFill);
}

}  // namespace
}  // namespace hh
