/*
 * Checks that TextQuadCache yields byte for byte the vertices of an uncached layout while laying
 * out as seldom as possible. Fresh and Cached take the same draw; one goes through LayoutText each
 * time, the other through the cache, whose layouts() counter shows whether a layout was made.
 * Draws belong to a frame that EndFrame closes, and texts not drawn in that frame are then
 * dropped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/render/SharedFont.h"
#include "platform/render/TextQuadCache.h"

namespace hh {
namespace {

constexpr glm::ivec2 kFontOrigin{256, 0};
constexpr glm::ivec2 kTextureSize{1024, 1024};

class TextQuadCacheTest : public testing::SharedFontTest {
  protected:
    struct Draw {
        std::string text;
        PixelRect rect;
        TextStyle style;
        float smoothing = 0.1f;
    };
    // The quads as drawn without a cache: a fresh layout every time.
    static std::vector<OverlayVertex> Fresh(const Draw& d) {
        std::vector<GlyphQuad> glyphs;
        LayoutText(*font_, d.text, d.rect, d.style, &glyphs);
        OverlayBatch batch;
        batch.AddGlyphs(glyphs, d.style.colour, kFontOrigin, kTextureSize, d.smoothing);
        return batch.vertices();
    }
    std::vector<OverlayVertex> Cached(const Draw& d) {
        // A new batch for each call means the result holds this text's quads alone, while cache_
        // lives on between the calls.
        OverlayBatch batch;
        cache_.Append(*font_, d.text, d.rect, d.style, kFontOrigin, kTextureSize, d.smoothing, batch);
        return batch.vertices();
    }
    static bool Same(const std::vector<OverlayVertex>& a, const std::vector<OverlayVertex>& b) {
        // The sizes are compared first, so memcmp cannot read past the shorter vector. The
        // comparison is bitwise, with no tolerance for floats.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(OverlayVertex)) == 0;
    }

    TextQuadCache cache_;
};

// Frame after frame the cache gives what a fresh layout gives, and lays a text out again only when
// the text, its rectangle or a style member that moves glyphs changed.
TEST_F(TextQuadCacheTest, GivesTheFreshQuadsAndLaysOutOnlyWhatChanged) {
    Draw base{"Coins: 120", {20.0f, 40.0f, 300.0f, 60.0f}, {}};
    base.style.pixelSize = 28.0f;
    struct Step {
        const char* what;
        Draw draw;
        bool laysOut;
    };
    std::vector<Step> steps;
    steps.push_back({"the first frame", base, true});
    steps.push_back({"the same frame again", base, false});
    Draw faded = base;
    // Colour and smoothing move no glyph, so this step and the next must reuse the stored layout
    // yet still carry the new values in their vertices.
    faded.style.colour = {1.0f, 1.0f, 1.0f, 0.4f};
    steps.push_back({"a fade: new colour", faded, false});
    Draw softer = faded;
    softer.smoothing = 0.2f;
    steps.push_back({"a softer edge", softer, false});
    // From here on each draw is derived from the one before and changes something that moves
    // glyphs, so each step needs exactly one layout.
    Draw moved = base;
    moved.rect.y += 5.0f;
    steps.push_back({"the rectangle moved", moved, true});
    Draw counted = moved;
    counted.text = "Coins: 121";
    steps.push_back({"the text changed", counted, true});
    Draw centred = counted;
    centred.style.horizontal = HorizontalAlign::Center;
    steps.push_back({"the alignment changed", centred, true});
    Draw bold = centred;
    bold.style.weight = FontWeight::Bold;
    steps.push_back({"the weight changed", bold, true});
    Draw wrapped = bold;
    wrapped.style.wrap = true;
    wrapped.rect.width = 60.0f;
    steps.push_back({"wrapped in a narrow rectangle", wrapped, true});

    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The counter runs on through all steps, so only the difference belongs to this one.
        const uint64_t before = cache_.layouts();
        const std::vector<OverlayVertex> cached = Cached(step.draw);
        EXPECT_FALSE(cached.empty());
        EXPECT_TRUE(Same(cached, Fresh(step.draw)));
        EXPECT_EQ(cache_.layouts() - before, step.laysOut ? 1u : 0u);
        // Comes after the draw, so the lookup still finds the previous step's entry. Closing the
        // frame then leaves just the current one.
        cache_.EndFrame();
    }
}

TEST_F(TextQuadCacheTest, KeepsOnlyTheTextsDrawnInTheLastFrame) {
    Draw a{"Distance 10 m", {0.0f, 0.0f, 200.0f, 40.0f}, {}};
    Draw b{"Paused", {0.0f, 100.0f, 200.0f, 40.0f}, {}};
    (void)Cached(a);
    (void)Cached(b);
    (void)Cached(a);  // one text drawn twice in a frame is one entry
    cache_.EndFrame();
    EXPECT_EQ(cache_.size(), 2u);
    (void)Cached(a);
    cache_.EndFrame();
    EXPECT_EQ(cache_.size(), 1u) << "the text no longer drawn is dropped";
    // Nothing was drawn since the last EndFrame, so an empty frame clears the cache.
    cache_.EndFrame();
    EXPECT_EQ(cache_.size(), 0u);
    // Four draws needed two layouts: one for each text. The repeated draw within the first frame
    // and the one in the second frame reused the stored quads.
    EXPECT_EQ(cache_.layouts(), 2u);
}

}  // namespace
}  // namespace hh
