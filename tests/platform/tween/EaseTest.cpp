/*
 * Pins down the easing curves as plain functions of progress, without an engine. One test compares
 * single points with fixed numbers, another runs over all curves and checks their ends and the
 * clamping outside 0..1. The rest cover the optional pair of curve parameters and the conversion
 * between curves and their names. The loops count from zero to kEaseCount, so they rely on the
 * enumerators being numbered without gaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace hh {
namespace {

struct CurveCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesMatchHandComputedValues) {
    // Most points can be checked by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. InBounce
    // at 0.5 is 1 minus OutBounce at 0.5, so 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is
    // half of that. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below zero
    // because the curve first pulls back.
    const std::vector<CurveCase> cases = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        // Elastic, amplitude 1, period 0.3 (0.45 in-out): the wobble passes sin = +-0.5 at the middle.
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        // Back, overshoot 1.70158 (times 1.525 in-out).
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.25f, 0.4726563f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // Flash, 3 flashes: up in the first third, down in the second, up in the last.
        {Ease::Flash, 1.0f / 6.0f, 0.5f},
        {Ease::Flash, 1.0f / 3.0f, 1.0f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::Flash, 2.0f / 3.0f, 0.0f},
        {Ease::InFlash, 1.0f / 6.0f, 0.25f},
        {Ease::InFlash, 0.5f, 0.75f},
        {Ease::OutFlash, 1.0f / 6.0f, 0.75f},
        {Ease::OutFlash, 0.5f, 0.25f},
        {Ease::InOutFlash, 1.0f / 12.0f, 0.125f},
        {Ease::InOutFlash, 0.5f, 0.5f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        // The table holds about seven digits and the curves are computed in float, so the
        // tolerance sits just above that rounding.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The tolerance is tight enough to demand exact ends. The plain exponential 2^(10 * (t -
        // 1)) would still give about 0.00098 at t = 0 and fail, so such curves need their ends
        // treated separately.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        // Outside 0..1 the progress is clamped.
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0.0f, 1e-6f);
        // Clamping matters most for Back and Elastic, whose formulas would otherwise run far
        // beyond 1.
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, ParametersChangeTheCurves) {
    // An even number of flashes ends where it started.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, {2.0f, 0.0f}), 0.0f, 1e-6f);
    // With two flashes the first swing fills the first half, so the peak lies exactly at 0.5.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, {2.0f, 0.0f}), 1.0f, 1e-6f);
    // A positive period weakens the later swings; the ends stay exact.
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f, {3.0f, 1.0f}), 2.0f / 3.0f * 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, {3.0f, 1.0f}), 1.0f, 1e-6f);
    // A negative period is tried at the start, where the value must still be 0.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.0f, {3.0f, -1.0f}), 0.0f, 1e-6f);
    // No overshoot turns Back into a cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, {0.0f, 0.0f}), 0.125f, 1e-6f);
    // A zero period falls back to the default instead of dividing by zero.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.5f, {1.0f, 0.0f}), 1.015625f, 1e-6f);
}

TEST(EaseTest, NamesRoundTripIgnoringCase) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    EXPECT_EQ(ParseEase("inoutquad"), Ease::InOutQuad);
    EXPECT_EQ(ParseEase("OUTFLASH"), Ease::OutFlash);
    // Only a whole name counts: leaving off the last letter gives no value instead of the nearest
    // match.
    EXPECT_EQ(ParseEase("InOutQua"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
}  // namespace hh
