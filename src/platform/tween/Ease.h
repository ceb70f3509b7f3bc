#pragma once
// Easing curves: pure functions from the linear progress t (0 at the start, 1 at the end) to the eased
// progress. Every curve starts at 0 and ends at 1, except a flash with an even number of flashes, which
// ends where it started.
//
// Parameters and their defaults (see DefaultEaseParams):
// - Back: overshootOrAmplitude is the overshoot, 1.70158 (about 10 % past the end); the in-out form
//   scales it by 1.525. period is unused.
// - Elastic: overshootOrAmplitude is the amplitude, 1 (values below 1 count as 1); period is the length
//   of one wobble as a fraction of the tween, 0.3 for in and out, 0.45 for in-out.
// - Flash: overshootOrAmplitude is the number of flashes, 3 (rounded, at least 1). The value swings
//   between the start and the end once per flash, so an odd count ends on the end value. Flash moves
//   linearly within a flash, InFlash speeds up, OutFlash slows down and InOutFlash does both. period,
//   from -1 to 1 (default 0), shapes the swings over time: 0 keeps every swing full, positive values
//   weaken the later swings (1 damps them out by the end), negative values start weakened and grow.
// - Every other curve ignores both parameters.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hh {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

struct EaseParams {
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;
};

[[nodiscard]] EaseParams DefaultEaseParams(Ease ease);

// Eased progress at t (t is clamped to 0..1), with the curve's default parameters or given ones.
[[nodiscard]] float Evaluate(Ease ease, float t);
[[nodiscard]] float Evaluate(Ease ease, float t, const EaseParams& params);

// Names as written in scene data ("Linear", "InOutQuad", "OutFlash" ...); parsing ignores case.
[[nodiscard]] std::string_view EaseName(Ease ease);
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace hh
