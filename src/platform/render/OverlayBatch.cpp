/*
 * Appends four vertices per quad to one list, in call order, so later calls paint over earlier
 * ones. AddSprite finds the cell edges on screen and in the texture, cuts them to a straight fill,
 * and emits a quad for each cell that still has an area. A radial fill cuts no geometry; its end
 * travels with each vertex as a limit. AddGlyphs emits one uncut quad per glyph.
 */
#include "platform/render/OverlayBatch.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

glm::u8vec4 ToBytes(const glm::vec4& colour) {
    // The clamp comes first because a value outside 0 to 255 does not fit a byte. Adding 0.5 makes
    // the cut to an integer round: 0.5 becomes 127.5 + 0.5 = 128.
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float DiamondAngle(glm::vec2 d) {
    // s runs from 1 at the top to -1 at the bottom. The right half maps it to 0 to 2, the left
    // half to 2 to 4: (1, 0) gives 1 and (-1, 0) gives 3. The small term keeps a zero direction
    // from dividing by zero.
    const float s = d.y / (std::abs(d.x) + std::abs(d.y) + 1e-6f);
    return d.x >= 0.0f ? 1.0f - s : 3.0f + s;
}

void OverlayBatch::AddSprite(const SpriteDraw& draw, const AtlasRegion& region, glm::ivec2 textureSize) {
    const PixelRect& r = draw.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const SpriteFill& fill = draw.fill;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // The amount counts only with a fill method; with None the sprite is drawn whole even at
    // amount 0.
    if (fill.method != SpriteFillMethod::None && amount <= 0.0f) return;

    // Cell edges across x and y, on screen and in the atlas. With a border there are three cells each
    // way and the corners keep their size; a rectangle too small for two borders shrinks them.
    // Texture coordinates stop at the centres of the outer texels, so that filtering never reaches
    // into the neighbouring sprite.
    const float borderTexels = static_cast<float>(GetSpriteInfo(draw.sprite).border);
    const glm::vec2 texel = 1.0f / glm::vec2(textureSize);
    const glm::vec2 origin(region.origin);
    const glm::vec2 end(region.origin + region.size);
    const glm::vec4 uv((origin.x + 0.5f) * texel.x, (origin.y + 0.5f) * texel.y, (end.x - 0.5f) * texel.x,
                       (end.y - 0.5f) * texel.y);
    float xs[4];
    float ys[4];
    float us[4];
    float vs[4];
    int edges = 2;
    xs[0] = r.x;
    ys[0] = r.y;
    us[0] = uv.x;
    vs[0] = uv.y;
    if (borderTexels > 0.0f) {
        // The cap at half the width and height keeps opposite borders from crossing. A border of
        // 48 pixels in a rectangle 40 wide becomes 20, which leaves a middle cell of zero width
        // that the loop below skips.
        const float border = std::min({borderTexels * draw.borderScale, r.width * 0.5f, r.height * 0.5f});
        xs[1] = r.x + border;
        xs[2] = r.x + r.width - border;
        ys[1] = r.y + border;
        ys[2] = r.y + r.height - border;
        us[1] = (origin.x + borderTexels) * texel.x;
        us[2] = (end.x - borderTexels) * texel.x;
        vs[1] = (origin.y + borderTexels) * texel.y;
        vs[2] = (end.y - borderTexels) * texel.y;
        edges = 4;
    }
    // The far edge goes in the last used slot: index 1 without a border, index 3 with one.
    xs[edges - 1] = r.x + r.width;
    ys[edges - 1] = r.y + r.height;
    us[edges - 1] = uv.z;
    vs[edges - 1] = uv.w;

    const float right = fill.method == SpriteFillMethod::Horizontal ? r.x + amount * r.width : r.x + r.width;
    // y points down, so a fill from the bottom lowers the top edge. With height 100 and amount
    // 0.25 the sprite starts 75 pixels down.
    const float top = fill.method == SpriteFillMethod::Vertical ? r.y + (1.0f - amount) * r.height : r.y;
    float fillLimit = kNoFillLimit;
    // A full turn ends at the top again, where the diamond angle wraps from 4 to 0, so amount 1
    // keeps the limit that cuts nothing.
    if (fill.method == SpriteFillMethod::Radial360 && amount < 1.0f) {
        const float angle = amount * 6.28318531f;
        // Sine as x and cosine as y measure the turn clockwise from the top: amount 0.25 gives (1,
        // 0) and so a limit of 1.
        fillLimit = DiamondAngle({std::sin(angle), std::cos(angle)});
    }
    const glm::u8vec4 colour = ToBytes(draw.colour);

    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float angle = glm::radians(draw.rotationDegrees);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const bool rotated = draw.rotationDegrees != 0.0f;
    auto vertex = [&](float x, float y, float u, float v) {
        glm::vec2 p(x, y);
        if (rotated) {
            // y points down, so this turns clockwise on screen for a positive angle.
            const glm::vec2 d = p - centre;
            p = centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        }
        // The local coordinates come from the unrotated x and y, so a radial fill turns together
        // with its sprite.
        vertices_.push_back(
            {p, {u, v}, {(x - r.x) / r.width, (y - r.y) / r.height}, colour, fillLimit, 0.0f});
    };

    for (int j = 0; j + 1 < edges; ++j) {
        const float y0 = std::max(ys[j], top);
        const float y1 = ys[j + 1];
        // Skips rows that the fill removes or that have no height. Past this test ys[j + 1] is
        // above ys[j], so the division below is never by zero; the test on x1 does the same for
        // columns.
        if (y1 <= y0) continue;
        // The texture coordinate moves by the same share as the cut edge, so a partial fill crops
        // the picture and does not squeeze it.
        const float v0 = Lerp(vs[j], vs[j + 1], (y0 - ys[j]) / (ys[j + 1] - ys[j]));
        for (int i = 0; i + 1 < edges; ++i) {
            const float x0 = xs[i];
            const float x1 = std::min(xs[i + 1], right);
            if (x1 <= x0) continue;
            const float u1 = Lerp(us[i], us[i + 1], (x1 - xs[i]) / (xs[i + 1] - xs[i]));
            vertex(x0, y0, us[i], v0);
            vertex(x1, y0, u1, v0);
            vertex(x1, y1, u1, vs[j + 1]);
            vertex(x0, y1, us[i], vs[j + 1]);
        }
    }
}

void OverlayBatch::AddGlyphs(std::span<const GlyphQuad> glyphs, const glm::vec4& colour,
                             glm::ivec2 fontOrigin, glm::ivec2 textureSize, float smoothing) {
    const glm::u8vec4 bytes = ToBytes(colour);
    const glm::vec2 texel = 1.0f / glm::vec2(textureSize);
    for (const GlyphQuad& g : glyphs) {
        // Glyph quads use the full edges of their atlas rectangle, without the half-texel inset of
        // sprites.
        const glm::vec2 uv0 = glm::vec2(fontOrigin + g.atlasOrigin) * texel;
        const glm::vec2 uv1 = glm::vec2(fontOrigin + g.atlasOrigin + g.atlasSize) * texel;
        const PixelRect& r = g.rect;
        vertices_.push_back({{r.x, r.y}, {uv0.x, uv0.y}, {0, 0}, bytes, kNoFillLimit, smoothing});
        vertices_.push_back({{r.x + r.width, r.y}, {uv1.x, uv0.y}, {1, 0}, bytes, kNoFillLimit, smoothing});
        vertices_.push_back(
            {{r.x + r.width, r.y + r.height}, {uv1.x, uv1.y}, {1, 1}, bytes, kNoFillLimit, smoothing});
        vertices_.push_back({{r.x, r.y + r.height}, {uv0.x, uv1.y}, {0, 1}, bytes, kNoFillLimit, smoothing});
    }
}

}  // namespace hh
