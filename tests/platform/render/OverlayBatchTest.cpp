/*
 * Checks the vertices OverlayBatch produces for sprites and glyphs, with no graphics device
 * involved. Most cases add one sprite to an empty batch and read its quads back, four vertices
 * each. In an unrotated quad vertex 0 is the top-left corner and vertex 2 the bottom-right one,
 * with y growing downwards; Area and the position checks rely on that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/SpriteId.h"
#include "platform/render/OverlayBatch.h"

namespace hh {
namespace {

constexpr glm::ivec2 kTexture(1024, 1024);

// Starts inside out, so the first vertex sets both corners. For a batch without vertices low stays
// above high.
struct Bounds {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};
Bounds BoundsOf(const OverlayBatch& batch) {
    Bounds b;
    for (const OverlayVertex& v : batch.vertices()) {
        b.low = glm::min(b.low, v.position);
        b.high = glm::max(b.high, v.position);
    }
    return b;
}
// Adds up width times height from opposite corners of each quad, which holds only while the quads
// are not rotated. The sum is signed and counts overlaps twice.
float Area(const OverlayBatch& batch) {
    float area = 0.0f;
    const auto& v = batch.vertices();
    for (size_t q = 0; q < batch.quadCount(); ++q) {
        const glm::vec2 size = v[q * 4 + 2].position - v[q * 4].position;
        area += size.x * size.y;
    }
    return area;
}

SpriteDraw Draw(SpriteId sprite, PixelRect rect, SpriteFill fill = {}) {
    SpriteDraw draw;
    draw.sprite = sprite;
    draw.rect = rect;
    draw.fill = fill;
    return draw;
}

TEST(OverlayBatchTest, ASimpleSpriteIsOneQuadOverItsRectangleAndItsTexels) {
    OverlayBatch batch;
    const AtlasRegion region{{64, 128}, {128, 128}};
    batch.AddSprite(Draw(SpriteId::Coin, {10, 20, 30, 40}), region, kTexture);
    ASSERT_EQ(batch.quadCount(), 1u);
    const auto& v = batch.vertices();
    EXPECT_EQ(v[0].position, glm::vec2(10, 20));
    EXPECT_EQ(v[2].position, glm::vec2(40, 60));
    EXPECT_EQ(v[0].local, glm::vec2(0, 0));
    EXPECT_EQ(v[2].local, glm::vec2(1, 1));
    // Texel centres of the region's outer texels.
    EXPECT_FLOAT_EQ(v[0].uv.x, 64.5f / 1024.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 128.5f / 1024.0f);
    // The region ends at 64 + 128 = 192, so its last texel centre is at 191.5. Going no further
    // out keeps linear filtering from mixing in texels of a neighbouring region.
    EXPECT_FLOAT_EQ(v[2].uv.x, 191.5f / 1024.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 255.5f / 1024.0f);
    // Diamond angles end at 4, so a limit above that cuts nothing from a sprite drawn without a
    // radial fill.
    EXPECT_GT(v[0].fillLimit, 4.0f);
    EXPECT_EQ(v[0].textSmoothing, 0.0f);
}

TEST(OverlayBatchTest, NineSliceKeepsCornersAtBorderSizeAndShrinksThemInSmallRectangles) {
    const int border = GetSpriteInfo(SpriteId::RoundedPanel).border;
    const AtlasRegion region{{8, 8}, GetSpriteInfo(SpriteId::RoundedPanel).nativeSize};
    OverlayBatch batch;
    SpriteDraw draw = Draw(SpriteId::RoundedPanel, {0, 0, 600, 300});
    // The scale halves the border on screen only. The texels still cover the full border, which is
    // why the uv below uses the unscaled value.
    draw.borderScale = 0.5f;
    batch.AddSprite(draw, region, kTexture);
    ASSERT_EQ(batch.quadCount(), 9u);
    const auto& v = batch.vertices();
    EXPECT_EQ(v[2].position, glm::vec2(border * 0.5f, border * 0.5f)) << "top-left corner cell";
    EXPECT_FLOAT_EQ(v[2].uv.x, (8.0f + static_cast<float>(border)) / 1024.0f);
    EXPECT_FLOAT_EQ(Area(batch), 600.0f * 300.0f);

    OverlayBatch small;
    small.AddSprite(Draw(SpriteId::RoundedPanel, {0, 0, 40, 200}), region, kTexture);
    EXPECT_FLOAT_EQ(Area(small), 40.0f * 200.0f) << "cells still cover the rectangle once";
    // This check is needed beside the area: borders wider than half the rectangle would turn the
    // middle cells inside out, and their negative area could cancel the overlap in the sum.
    EXPECT_EQ(small.vertices()[2].position.x, 20.0f) << "borders shrink to half the width";
}

TEST(OverlayBatchTest, LinearFillsCutTheRectangleAndItsTexelsAlike) {
    const AtlasRegion region{{0, 0}, {128, 128}};
    OverlayBatch across;
    // A horizontal fill keeps the left part: 0.3 of 400 is 120 pixels, from x = 100 to 220. The
    // nine-slice cells are cut at that edge as well.
    across.AddSprite(Draw(SpriteId::RoundedPanel, {100, 0, 400, 50}, {SpriteFillMethod::Horizontal, 0.3f}),
                     region, kTexture);
    Bounds b = BoundsOf(across);
    EXPECT_FLOAT_EQ(b.low.x, 100.0f);
    EXPECT_FLOAT_EQ(b.high.x, 220.0f);
    EXPECT_FLOAT_EQ(Area(across), 120.0f * 50.0f);

    OverlayBatch up;
    // A vertical fill keeps the bottom part: 0.25 of 200 is 50 pixels, from y = 250 to 300. Texel
    // centres run from 0.5 to 127.5, so the cut edge lies at 0.5 + 0.75 × 127 = 95.75.
    up.AddSprite(Draw(SpriteId::Coin, {0, 100, 50, 200}, {SpriteFillMethod::Vertical, 0.25f}), region,
                 kTexture);
    ASSERT_EQ(up.quadCount(), 1u);
    b = BoundsOf(up);
    EXPECT_FLOAT_EQ(b.low.y, 250.0f);
    EXPECT_FLOAT_EQ(b.high.y, 300.0f);
    // The texels are cut in proportion: the bottom quarter of the sprite.
    EXPECT_NEAR(up.vertices()[0].uv.y, (0.5f + 0.75f * 127.0f) / 1024.0f, 1e-6f);

    // A zero fill, a negative fill and a rectangle without width each add no quad at all, rather
    // than one of zero size.
    OverlayBatch none;
    none.AddSprite(Draw(SpriteId::Coin, {0, 0, 50, 50}, {SpriteFillMethod::Horizontal, 0.0f}), region,
                   kTexture);
    none.AddSprite(Draw(SpriteId::Coin, {0, 0, 50, 50}, {SpriteFillMethod::Radial360, -1.0f}), region,
                   kTexture);
    none.AddSprite(Draw(SpriteId::Coin, {0, 0, 0, 50}), region, kTexture);
    EXPECT_EQ(none.quadCount(), 0u);

    // A fill above 1 counts as full: 7.0 still gives the whole 50 × 50 = 2500 pixels.
    OverlayBatch over;
    over.AddSprite(Draw(SpriteId::Coin, {0, 0, 50, 50}, {SpriteFillMethod::Horizontal, 7.0f}), region,
                   kTexture);
    EXPECT_FLOAT_EQ(Area(over), 2500.0f);
}

// The diamond angle stands in for the true angle: it runs from 0 to 4, one unit per quarter turn,
// and need only grow steadily. Here y points up, so (0, 1) is the top and (0, -1) the bottom.
TEST(OverlayBatchTest, DiamondAngleGrowsClockwiseFromTheTop) {
    float previous = -1.0f;
    for (int step = 0; step < 360; ++step) {
        // The half degree keeps the samples off the top, where the values 0 and 4 meet.
        const float angle = glm::radians(static_cast<float>(step) + 0.5f);
        const float diamond = DiamondAngle({std::sin(angle), std::cos(angle)});
        EXPECT_GT(diamond, previous) << "at " << step << " degrees";
        EXPECT_GE(diamond, 0.0f);
        EXPECT_LE(diamond, 4.0f);
        previous = diamond;
    }
    EXPECT_NEAR(DiamondAngle({1, 0}), 1.0f, 1e-5f);
    EXPECT_NEAR(DiamondAngle({0, -1}), 2.0f, 1e-5f);
    EXPECT_NEAR(DiamondAngle({-1, 0}), 3.0f, 1e-5f);

    OverlayBatch batch;
    batch.AddSprite(Draw(SpriteId::Circle, {0, 0, 10, 10}, {SpriteFillMethod::Radial360, 0.25f}),
                    {{0, 0}, {128, 128}}, kTexture);
    // A quarter fill becomes a limit on the diamond angle: 0.25 × 4 = 1, which is the direction
    // pointing right.
    EXPECT_NEAR(batch.vertices()[0].fillLimit, 1.0f, 1e-4f);
}

TEST(OverlayBatchTest, RotationTurnsClockwiseOnScreenAboutTheCentre) {
    OverlayBatch batch;
    SpriteDraw draw = Draw(SpriteId::Coin, {0, 0, 20, 10});
    draw.rotationDegrees = 90.0f;
    batch.AddSprite(draw, {{0, 0}, {128, 128}}, kTexture);
    const auto& v = batch.vertices();
    // The top-left corner (0,0) swings round to the top right of the centre (10,5).
    EXPECT_NEAR(v[0].position.x, 15.0f, 1e-4f);
    // Seen from the centre the corner is at (-10, -5). A clockwise quarter turn with y down maps
    // (x, y) to (-y, x), giving (5, -10) and so the point (15, -5).
    EXPECT_NEAR(v[0].position.y, -5.0f, 1e-4f);
    EXPECT_EQ(v[0].local, glm::vec2(0, 0)) << "the fill still works in the sprite's own frame";
}

TEST(OverlayBatchTest, GlyphsPointIntoTheFontPartOfTheTexture) {
    OverlayBatch batch;
    // The members are the rectangle on screen, the origin in the font atlas and the size there.
    // The font part starts at row 512, so v runs from 512 + 20 = 532 to 532 + 40 = 572, with no
    // half-texel inset as sprites have.
    const GlyphQuad glyph{{5, 6, 7, 8}, {10, 20}, {30, 40}};
    batch.AddGlyphs(std::span(&glyph, 1), glm::vec4(1.0f), {0, 512}, {1024, 1536}, 0.1f);
    ASSERT_EQ(batch.quadCount(), 1u);
    const auto& v = batch.vertices();
    EXPECT_FLOAT_EQ(v[0].uv.x, 10.0f / 1024.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 532.0f / 1536.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 572.0f / 1536.0f);
    EXPECT_EQ(v[2].position, glm::vec2(12, 14));
    EXPECT_FLOAT_EQ(v[0].textSmoothing, 0.1f);
}

}  // namespace
}  // namespace hh
