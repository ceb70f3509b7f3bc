#pragma once
// Paints anti-aliased shapes given by signed distance functions into one sprite's square of an atlas.
//
// Shapes are described in the sprite's unit square (0,0 top-left, 1,1 bottom-right); a distance is
// negative inside. Coverage of a pixel is the distance at its centre in pixels, clamped to a 1-pixel
// ramp, which gives the same soft edge at every size. Colours are straight alpha on input; the canvas
// holds premultiplied alpha so that filtering and mipmaps never show dark fringes.

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/render/RgbaImage.h"

namespace hh {

using Sdf = std::function<float(glm::vec2)>;

namespace sdf {
[[nodiscard]] float Circle(glm::vec2 p, glm::vec2 centre, float radius);
[[nodiscard]] float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius);
[[nodiscard]] float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
[[nodiscard]] float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness);
[[nodiscard]] float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
[[nodiscard]] inline float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
    return Polygon(p, std::span<const glm::vec2>(points.begin(), points.size()));
}
[[nodiscard]] float SmoothUnion(float a, float b, float k);
}  // namespace sdf

class SpritePainter {
  public:
    explicit SpritePainter(glm::ivec2 size);

    // Paints `shape` over what is there, in one colour or a gradient from top to bottom of the sprite.
    void Fill(const Sdf& shape, const glm::vec4& colour);
    void Fill(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom);
    // The shape in a gradient with an outline of `width` (unit square units) drawn around its outside.
    void Outlined(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom, const glm::vec4& outline,
                  float width);
    // Every pixel opaque in `colour`, without soft edges.
    void Flood(const glm::vec4& colour);

    // Copies the painting into `atlas` with its top-left corner at `origin`.
    void CopyTo(RgbaImage& atlas, glm::ivec2 origin) const;

    [[nodiscard]] glm::vec4 Pixel(int x, int y) const { return pixels_[Index(x, y)]; }

  private:
    [[nodiscard]] size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x);
    }

    glm::ivec2 size_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

}  // namespace hh
