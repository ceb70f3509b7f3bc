/*
 * Turns linear progress into eased progress with closed-form curves and maps curve values to their
 * names and back. Evaluate clamps the progress, then either computes the curve in its switch or
 * passes it to a helper for the bounce, elastic and flash families. Without explicit parameters it
 * first fetches the defaults for that curve. Nothing here keeps state between calls, so the same
 * input gives the same output. The name table is tied to the enumeration by position alone.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace hh {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolic arcs with the same steepness, each ending at 1. Since n is d squared, the first
// reaches n * (1/d)^2 = 1 at t = 1/d. The second is centred on 1.5/d and is 0.5/d wide to either
// side, which adds 0.25 to its floor of 0.75 and meets 1 again. Changing n, d or a floor on its
// own opens a jump between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift of an elastic wobble so that it passes through the end value at the right moment.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is a reference because the callers go on to use the raised value. Below 1 no
    // shift could bring the wave to the end value, as asin takes arguments up to 1. For amplitude
    // 2 and period 0.3, asin(0.5) is a twelfth of a turn, so the shift is 0.025.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The formula misses the ends slightly: at t = 0 with amplitude 1 and period 0.3 it gives
    // about -0.0005. These two returns pin them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    // The wobble grows as t, now -1 to 0, nears 0. With amplitude 1 and period 0.3, an original t
    // of 0.5 gives -(0.03125 * 0.5) = -0.015625.
    return -(amplitude * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(amplitude, period);
    // At t = 0 the shifted sine is -1/amplitude, so the sum begins at 0; the wobble then decays
    // around 1.
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(amplitude, period);
    // Progress becomes -1 to 1, with the halves meeting at 0. There the wave is -1, so both
    // branches give 0.5 and the curve has no step.
    t = 2.0f * t - 1.0f;
    const float wave = amplitude * std::sin((t - s) * kTwoPi / period);
    if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
    return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
}

float InOutQuadCurve(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

// Swings between 0 and 1, one swing per flash; `shape` eases each swing.
float FlashCurve(Ease ease, float t, float flashCount, float period) {
    const int n = std::max(1, static_cast<int>(std::lround(flashCount)));
    const float scaled = t * static_cast<float>(n);
    // At t = 1 the floor would open a swing past the last one. With 3 flashes, scaled is 3 and k
    // stays 2, so f is 1 and the last swing ends fully.
    const int k = std::min(static_cast<int>(std::floor(scaled)), n - 1);
    const float f = scaled - static_cast<float>(k);
    float g = f;
    switch (ease) {
        case Ease::InFlash:
            g = f * f;
            break;
        case Ease::OutFlash:
            g = 1.0f - (1.0f - f) * (1.0f - f);
            break;
        case Ease::InOutFlash:
            g = InOutQuadCurve(f);
            break;
        default:
            break;
    }
    // Even swings rise from 0 to 1 and odd ones fall back, so neighbouring swings join without a
    // jump.
    const float raw = (k % 2 == 0) ? g : 1.0f - g;
    // The swings are scaled about a straight path to the final value, so both ends stay exact.
    const float finalValue = (n % 2 == 1) ? 1.0f : 0.0f;
    const float baseline = finalValue * t;
    const float p = std::clamp(period, -1.0f, 1.0f);
    // Strength is the share of the swing kept around the baseline. With 2 flashes, period 1 and t
    // = 0.5, raw is 1, the baseline 0 and the strength 0.5, so the result is 0.5.
    const float strength = p >= 0.0f ? 1.0f - p * t : 1.0f + p * (1.0f - t);
    return baseline + (raw - baseline) * strength;
}

// The order must match the Ease enumerators, because EaseName and ParseEase convert between index
// and value directly. A missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
};

}  // namespace

EaseParams DefaultEaseParams(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
            return {1.0f, 0.3f};
        case Ease::InOutElastic:
            return {1.0f, 0.45f};
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return {3.0f, 0.0f};
        default:
            // The Back curves read this overshoot; for the remaining curves Evaluate ignores the
            // pair.
            return {1.70158f, 0.0f};
    }
}

float Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultEaseParams(ease)); }

float Evaluate(Ease ease, float t, const EaseParams& params) {
    // Clamping the input keeps the square roots of the Circ curves away from negative arguments.
    // The output is not clamped, so Back and Elastic can leave 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    const float a = params.overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuadCurve(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            // Each half is the plain curve at double speed and half height. The factor 4 makes the
            // halves meet at 0.5; at t = 0.25 the result is 0.0625, at 0.75 it is 0.9375. The
            // quartic and quintic forms use 8 and 16 for the same reason.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 4.0f) / 2.0f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 5.0f) / 2.0f;
        case Ease::InExpo:
            // At t = 0 the power is 2^-10, not 0, so the start is pinned. OutExpo pins its end
            // likewise.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The period is a divisor in the wave. An EaseParams that sets only the amplitude has
            // period 0 and gets the curve's default here.
            const float period = params.period > 0.0f ? params.period : DefaultEaseParams(ease).period;
            if (ease == Ease::InElastic) return InElastic(t, a, period);
            if (ease == Ease::OutElastic) return OutElastic(t, a, period);
            return InOutElastic(t, a, period);
        }
        case Ease::InBack:
            // Negative until t reaches a / (a + 1), about 0.63 by default; at t = 0.5 it is about
            // -0.088. OutBack is this curve turned around: 1 - InBack(1 - t).
            return t * t * ((a + 1.0f) * t - a);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((a + 1.0f) * u + a) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too. The larger
            // s, about 2.595 by default, keeps it near 10 %.
            const float s = a * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, a, params.period);
    }
    // Reached only with a value that is not an Ease enumerator, which then moves linearly.
    return t;
}

// A value outside the enumeration makes at() throw std::out_of_range.
std::string_view EaseName(Ease ease) { return kNames.at(static_cast<size_t>(ease)); }

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view candidate = kNames[i];
        // The comparison below reads as many characters from name as candidate has, so the lengths
        // must agree first. Surrounding spaces or a partial name therefore give no match.
        if (candidate.size() != name.size()) continue;
        const bool same = std::equal(candidate.begin(), candidate.end(), name.begin(), [](char x, char y) {
            // tolower is undefined for negative values other than EOF, which a plain char can
            // hold, hence the casts.
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace hh
