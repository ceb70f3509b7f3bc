#pragma once
// Colours as a viewer with a colour-vision deficiency sees them, and how far apart two colours look.
// The simulation is Machado, Oliveira and Fernandes' (2009) at full severity, applied to linear RGB;
// the distance is CIE76 in CIELAB (D65): about 2 is just noticeable, 10 plainly different side by
// side, 30 and more told apart at a glance.
//
//   const float seen = ColourVision::Distance(coin, hurdle, ColourVision::Deuteranopia);

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

namespace hh::testing {

struct ColourVision {
    std::string_view name;
    glm::mat3 linearRgb;  // applied to a column of linear R, G, B

    static const ColourVision Normal;
    static const ColourVision Protanopia;
    static const ColourVision Deuteranopia;
    static const std::array<const ColourVision*, 3>& All() {
        static const std::array<const ColourVision*, 3> all{&Normal, &Protanopia, &Deuteranopia};
        return all;
    }

    [[nodiscard]] static float ToLinear(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    [[nodiscard]] static float ToSrgb(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
    // The sRGB colour this viewer sees for the sRGB colour `c`.
    [[nodiscard]] glm::vec3 Seen(const glm::vec3& c) const {
        const glm::vec3 linear =
            glm::clamp(linearRgb * glm::vec3(ToLinear(c.x), ToLinear(c.y), ToLinear(c.z)), glm::vec3(0.0f),
                       glm::vec3(1.0f));
        return {ToSrgb(linear.x), ToSrgb(linear.y), ToSrgb(linear.z)};
    }
    [[nodiscard]] static glm::vec3 Lab(const glm::vec3& srgb) {
        const glm::vec3 l(ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z));
        const float x = (0.4124f * l.x + 0.3576f * l.y + 0.1805f * l.z) / 0.95047f;
        const float y = 0.2126f * l.x + 0.7152f * l.y + 0.0722f * l.z;
        const float z = (0.0193f * l.x + 0.1192f * l.y + 0.9505f * l.z) / 1.08883f;
        auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
        return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
    }
    // How far apart this viewer sees two sRGB colours (CIE76).
    [[nodiscard]] float Distance(const glm::vec3& a, const glm::vec3& b) const {
        return glm::distance(Lab(Seen(a)), Lab(Seen(b)));
    }
};

// glm matrices are built column by column: these are the published rows, transposed.
inline const ColourVision ColourVision::Normal{"normal vision", glm::mat3(1.0f)};
inline const ColourVision ColourVision::Protanopia{
    "protanopia", glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f,
                                           -0.003882f, -0.048116f, 1.051998f))};
inline const ColourVision ColourVision::Deuteranopia{
    "deuteranopia", glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                             0.047413f, -0.011820f, 0.042940f, 0.968881f))};

}  // namespace hh::testing
