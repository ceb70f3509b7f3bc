/*
 * Checks the smoothing, interpolation, angle and stepping functions against values worked out by
 * hand. SmoothDamp carries its motion in a velocity passed by reference, so a caller must hand the
 * same variable back on each frame; the other functions are judged from their arguments alone.
 * Exact comparison is used where a result has to land on a bound or target, and a tolerance where
 * rounding is expected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathUtil.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first step starts at rest, so its velocity terms vanish. The second and third carry a
// velocity over and would show a mistake in those terms.
TEST(SmoothDamp, FirstStepsMatchTheSpringFormula) {
    // By hand, for current 0, target 10, velocity 0, smoothTime 0.3, dt 1/60:
    //   omega = 2 / 0.3 = 6.6667, x = omega * dt = 0.11111
    //   decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) = 1 / 1.117359 = 0.894967
    //   change = 0 - 10 = -10, temp = (0 + omega * change) * dt = -1.11111
    //   velocity = (0 - omega * temp) * decay = 7.40741 * 0.894967 = 6.62939
    //   output = 10 + (change + temp) * decay = 10 - 11.11111 * 0.894967 = 0.05592
    // and the same again from (0.05592, 6.62939) gives (0.21041, 11.86617), then (0.44215, 15.92975).
    float velocity = 0.0f;
    float position = SmoothDamp(0.0f, 10.0f, velocity, 0.3f, kNoSpeedLimit, kFrame);
    EXPECT_NEAR(position, 0.05592f, 1e-4f);
    EXPECT_NEAR(velocity, 6.62939f, 1e-3f);
    position = SmoothDamp(position, 10.0f, velocity, 0.3f, kNoSpeedLimit, kFrame);
    EXPECT_NEAR(position, 0.21041f, 1e-4f);
    EXPECT_NEAR(velocity, 11.86617f, 1e-3f);
    position = SmoothDamp(position, 10.0f, velocity, 0.3f, kNoSpeedLimit, kFrame);
    EXPECT_NEAR(position, 0.44215f, 1e-4f);
    EXPECT_NEAR(velocity, 15.92975f, 1e-3f);
}

TEST(SmoothDamp, SettlesOnTheTargetWithoutOvershoot) {
    // Running towards 10 and -10 shows that the overshoot check works in both directions. Starting
    // from 0 lets the absolute value measure progress either way.
    for (const float target : {10.0f, -10.0f}) {
        SCOPED_TRACE(target);
        float position = 0.0f;
        float velocity = 0.0f;
        for (int frame = 1; frame <= 600; ++frame) {
            const float previous = position;
            position = SmoothDamp(position, target, velocity, 0.3f, kNoSpeedLimit, kFrame);
            ASSERT_LE(std::fabs(position), 10.0f) << "passed the target at frame " << frame;
            ASSERT_GE(std::fabs(position), std::fabs(previous)) << "turned back at frame " << frame;
            // The formula in double precision is within a millimetre after 106 frames.
            if (frame == 106) {
                EXPECT_NEAR(position, target, 1.1e-3f);
            }
        }
        EXPECT_NEAR(position, target, 1e-5f);
        EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
}

TEST(SmoothDamp, OvershootIsStoppedOnTheTargetAtRest) {
    float velocity = 50.0f;  // fast enough to jump past 10 in one frame
    // Unchecked, the spring would give temp = (50 - 0.6667) / 60 = 0.8222 and output = 10 + (-0.1
    // + 0.8222) * 0.894967 = 10.646, past the target. The result is set to 10 instead and the
    // velocity cleared, so the next frame doesn't swing on.
    EXPECT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 0.3f, kNoSpeedLimit, kFrame), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheChange) {
    // maxChange = 5 * 0.3 = 1.5, so the spring pulls towards 1.5, not 10:
    //   temp = (omega * -1.5) * dt = -0.166667, velocity = 1.11111 * 0.894967 = 0.994408,
    //   output = 1.5 + (-1.5 - 0.166667) * 0.894967 = 0.008388
    float velocity = 0.0f;
    EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 5.0f, kFrame), 0.008388f, 1e-5f);
    EXPECT_NEAR(velocity, 0.994408f, 1e-4f);
}

TEST(SmoothDamp, ZeroTimeStepAndZeroSmoothTimeStayFinite) {
    float velocity = 3.0f;
    // With no time passing, a velocity found by dividing a distance by the time step would be 0 /
    // 0, a NaN that then spoils later frames.
    EXPECT_EQ(SmoothDamp(2.0f, 2.0f, velocity, 0.3f, kNoSpeedLimit, 0.0f), 2.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 0.0f;
    // A smooth time of 0 would make omega = 2 / 0 infinite if it were used as it is.
    const float position = SmoothDamp(0.0f, 1.0f, velocity, 0.0f, kNoSpeedLimit, kFrame);
    EXPECT_TRUE(std::isfinite(position) && std::isfinite(velocity));
    EXPECT_NEAR(position, 1.0f, 1e-4f) << "a floored smooth time all but reaches the target at once";
}

TEST(SmoothDamp, VectorFollowsTheSameSpringAlongTheLine) {
    glm::vec3 velocity(0.0f);
    float scalarVelocity = 0.0f;
    glm::vec3 position(0.0f);
    float scalar = 0.0f;
    // (3, 0, 4) / 5 is the unit vector (0.6, 0, 0.8), so the target is 10 away and each component
    // should be the scalar result times 0.6, 0 or 0.8.
    const glm::vec3 direction = glm::vec3(3.0f, 0.0f, 4.0f) / 5.0f;
    for (int i = 0; i < 30; ++i) {
        position = SmoothDamp(position, direction * 10.0f, velocity, 0.3f, kNoSpeedLimit, kFrame);
        scalar = SmoothDamp(scalar, 10.0f, scalarVelocity, 0.3f, kNoSpeedLimit, kFrame);
        ASSERT_NEAR(position.x, direction.x * scalar, 1e-4f);
        ASSERT_NEAR(position.z, direction.z * scalar, 1e-4f);
        ASSERT_EQ(position.y, 0.0f);
    }
    // The vector form must stop at the target too: 600 a second is about 10 units in a frame, with
    // 0.1 left to go.
    glm::vec3 fast(0.0f, 0.0f, 600.0f);
    EXPECT_EQ(SmoothDamp(glm::vec3(0, 0, 9.9f), glm::vec3(0, 0, 10), fast, 0.3f, kNoSpeedLimit, kFrame),
              glm::vec3(0, 0, 10));
    EXPECT_EQ(fast, glm::vec3(0.0f));
}

TEST(Interpolation, LerpClampsAndLerpUnclampedDoesNot) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // 2 + (4 - 2) * 2 = 6, while Lerp holds t at 1 and ends on 4.
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 3.0f), glm::vec3(2, 4, 6));
    EXPECT_EQ(LerpUnclamped(glm::vec3(0), glm::vec3(2, 4, 6), -0.5f), glm::vec3(-1, -2, -3));
}

TEST(Interpolation, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A falling range works as well: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, -10.0f), 0.0f);
    // An empty range gives 0 instead of dividing by zero, even for a value outside it.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
}

TEST(Interpolation, ClampAcceptsEitherOrder) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5, 0, 10), 0);
    // The minimum has the last word: 5 becomes 10. Applying the maximum last would give 0.
    EXPECT_EQ(Clamp(5, 10, 0), 10) << "min wins when the bounds are reversed";
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
}

TEST(Angles, LerpAngleTakesTheShorterArc) {
    struct Case {
        float a, b, t, expected;
    };
    // The result is the start plus part of the shortest turn and is not wrapped into one circle:
    // 350 + 20 * 0.5 = 360, and -170 - 20 * 0.5 = -180.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f},  // through 0, not back through 180
        {10.0f, 350.0f, 0.5f, 0.0f},      {0.0f, 90.0f, 0.5f, 45.0f},
        {-170.0f, 170.0f, 0.5f, -180.0f}, {350.0f, 10.0f, 2.0f, 370.0f},  // t is clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << " to " << c.b;
}

TEST(Angles, DeltaAngleIsTheShortestSignedTurn) {
    EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
    // 810 degrees is two full turns and 90, so whole turns drop out.
    EXPECT_NEAR(DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(0.0f, 180.0f), 180.0f, 1e-4f);
    // A half turn is equally short both ways and is always given as +180, so the range excludes
    // -180.
    EXPECT_NEAR(DeltaAngle(0.0f, -180.0f), 180.0f, 1e-4f);
}

TEST(Angles, SignedAngleTakesItsSignFromTheAxis) {
    const glm::vec3 forward(0, 0, 1);
    const glm::vec3 right(1, 0, 0);
    const glm::vec3 up(0, 1, 0);
    // cross(forward, right) = +y.
    EXPECT_NEAR(SignedAngle(forward, right, up), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(right, forward, up), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(forward, right, -up), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(forward, glm::vec3(1, 0, 1), up), 45.0f, 1e-4f);
    // Opposite vectors have a zero cross product, which gives no sign; the result is then
    // positive.
    EXPECT_NEAR(SignedAngle(forward, -forward, up), 180.0f, 1e-4f);
    EXPECT_EQ(SignedAngle(forward, glm::vec3(0), up), 0.0f);
}

TEST(Angles, AngleIgnoresLengthAndIsZeroForZeroVectors) {
    EXPECT_NEAR(Angle(glm::vec3(2, 0, 0), glm::vec3(0, 0, 0.5f)), 90.0f, 1e-4f);
    // Rounding can lift the cosine of parallel vectors just above 1, where acos returns NaN, so an
    // exact 0 is asked for.
    EXPECT_EQ(Angle(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6)), 0.0f);
    EXPECT_EQ(Angle(glm::vec3(0), glm::vec3(1, 0, 0)), 0.0f);
}

TEST(MoveTowards, StepsAtMostMaxDeltaAndStopsOnTheTarget) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // The remaining 1 is less than the step of 3, so the move ends on 10 and not on 12.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
    EXPECT_EQ(MoveTowards(glm::vec3(0, 0, 9), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 10));
    // Start and target coincide, so there is no direction to normalise; dividing by the zero
    // distance would give NaN.
    EXPECT_EQ(MoveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(Approximately, ToleratesRoundingOnly) {
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: floats near 1e6 are 0.0625 apart, so 0.5 is just eight
    // steps. Near zero even 1e-5 counts as a difference.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
}

}  // namespace
}  // namespace hh
