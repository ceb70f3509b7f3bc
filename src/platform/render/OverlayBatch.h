#pragma once
// The 2D overlay as one stream of quads, in draw order: sprites (nine-sliced when the sprite has a
// border, cut for horizontal or vertical fill, rotated about their centre) and text glyphs, all from one
// texture so that the whole overlay is one draw call with a shader free of branches.
//
// Radial fill is left to the fragment shader. It compares a "diamond angle" of the pixel around the
// rectangle's centre with the same measure of the fill's end: a cheap stand-in for atan that grows
// monotonically with the clockwise angle from the top, 0 at the top, 1 right, 2 bottom, 3 left, 4 top.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"

namespace hh {

// The diamond angle (0 to 4) of a direction given with y up, clockwise from the top.
[[nodiscard]] float DiamondAngle(glm::vec2 direction);
inline constexpr float kNoFillLimit = 5.0f;  // above every diamond angle: nothing is cut away

struct OverlayVertex {
    glm::vec2 position;  // viewport pixels, y down
    glm::vec2 uv;
    glm::vec2 local;      // 0..1 across the sprite's rectangle (before rotation)
    glm::u8vec4 colour;   // straight alpha
    float fillLimit;      // pixels whose diamond angle is above this are not drawn
    float textSmoothing;  // half the soft edge of a glyph in distance units; 0 for sprites
};

class OverlayBatch {
  public:
    void Clear() { vertices_.clear(); }

    // `region` is where the sprite lies in the overlay texture of `textureSize` texels.
    void AddSprite(const SpriteDraw& draw, const AtlasRegion& region, glm::ivec2 textureSize);
    // Glyph texels are offset by `fontOrigin` in the overlay texture. `smoothing` is half the width of
    // the soft edge in distance-field units at this text size.
    void AddGlyphs(std::span<const GlyphQuad> glyphs, const glm::vec4& colour, glm::ivec2 fontOrigin,
                   glm::ivec2 textureSize, float smoothing);

    // Appends the quads of another batch, in its order.
    void Append(const OverlayBatch& other) {
        vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    }

    // Four vertices per quad: top-left, top-right, bottom-right, bottom-left.
    [[nodiscard]] const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    [[nodiscard]] size_t quadCount() const { return vertices_.size() / 4; }

  private:
    std::vector<OverlayVertex> vertices_;
};

}  // namespace hh
