/*
 * Rasterises signed distance shapes into a floating-point canvas and converts the result to 8-bit
 * texels. The sdf functions return distances in unit-square units, and callers combine them into
 * one Sdf. Fill evaluates that Sdf at each pixel centre and blends the colour over earlier layers,
 * so the order of calls decides what ends up on top. CopyTo comes last, since it writes out the
 * canvas as it stands.
 */
#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hh {
namespace sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Measures to a box shrunk by the corner radius, then subtracts that radius again to round the
// corners. The length term handles points outside the shrunk box, the min/max term those inside.
// With half size 0.5 and radius 0.1, the centre gives -0.4 - 0.1 = -0.5.
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

// Clamping h to 0..1 gives the round end caps. The two ends must differ, or the division is 0 / 0.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// The band straddles the radius: radius 0.4 and thickness 0.1 cover 0.35 to 0.45.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness) {
    return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> points) {
    // Distance to the nearest edge, signed by the crossing count (even-odd rule).
    const glm::vec2* v = points.data();
    const size_t n = points.size();
    assert(n >= 3);
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i by one and starts at the last point, which closes the outline without repeating
    // the first point. Distances stay squared until the return, so one square root is enough.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The tests use >= at one end and < at the other, so a vertex shared by two edges is
        // counted once. Both edge directions are handled, so the winding of the points does not
        // matter.
        const bool c0 = p.y >= v[i].y;
        const bool c1 = p.y < v[j].y;
        const bool c2 = e.x * w.y > e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Where the distances differ by k or more this is the plain minimum. Where they are equal it is k
// / 4 lower, so 0 and 0 with k = 0.1 give -0.025 and the joint swells. k must not be zero.
float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

}  // namespace sdf

SpritePainter::SpritePainter(glm::ivec2 size)
    : size_(size), pixels_(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), glm::vec4(0.0f)) {}

void SpritePainter::Fill(const Sdf& shape, const glm::vec4& colour) { Fill(shape, colour, colour); }

void SpritePainter::Fill(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom) {
    const float pixelsPerUnit = static_cast<float>(std::min(size_.x, size_.y));
    for (int y = 0; y < size_.y; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size_.y);
        const glm::vec4 colour = glm::mix(top, bottom, v);
        for (int x = 0; x < size_.x; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size_.x), v);
            // A pixel centre right on the edge gets coverage 0.5; half a pixel further out it gets
            // 0.
            const float coverage = std::clamp(0.5f - shape(p) * pixelsPerUnit, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const float alpha = colour.w * coverage;
            glm::vec4& dst = pixels_[Index(x, y)];
            // Source-over blending with premultiplied colours: half-transparent white over opaque
            // black gives 0.5 grey with alpha 0.5 + 1 * 0.5 = 1.
            dst = glm::vec4(glm::vec3(colour) * alpha, alpha) + dst * (1.0f - alpha);
        }
    }
}

void SpritePainter::Outlined(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom,
                             const glm::vec4& outline, float width) {
    // Subtracting the width grows the shape outwards. The grown shape goes first so that the body
    // covers its middle and leaves only the rim; a translucent body would let the outline colour
    // show through.
    Fill([&](glm::vec2 p) { return shape(p) - width; }, outline);
    Fill(shape, top, bottom);
}

void SpritePainter::Flood(const glm::vec4& colour) {
    // Replaces the pixels instead of blending, so earlier layers are lost.
    std::fill(pixels_.begin(), pixels_.end(), glm::vec4(glm::vec3(colour) * colour.w, colour.w));
}

void SpritePainter::CopyTo(RgbaImage& atlas, glm::ivec2 origin) const {
    assert(origin.x >= 0 && origin.y >= 0 && origin.x + size_.x <= atlas.width &&
           origin.y + size_.y <= atlas.height);
    for (int y = 0; y < size_.y; ++y) {
        for (int x = 0; x < size_.x; ++x) {
            // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 128, and 1.0
            // becomes 255.5 and then 255. Clamping first keeps the value within a byte.
            const glm::vec4 c = glm::clamp(pixels_[Index(x, y)], 0.0f, 1.0f) * 255.0f + 0.5f;
            atlas.Set(origin.x + x, origin.y + y, glm::u8vec4(c));
        }
    }
}

}  // namespace hh
