/*
 * Interpolates, wraps angles and eases values towards targets. The functions keep no state of
 * their own; only SmoothDamp carries some, in the caller's currentVelocity. The angle helpers
 * build on one another: LerpAngle calls DeltaAngle, which calls Repeat, which ends in Clamp. The
 * scalar and vector SmoothDamp follow the same steps and share SpringDecay, so a change to one
 * usually belongs in the other.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hh {
namespace {

// Keeps omega = 2 / smoothTime finite when the caller passes zero or a negative time.
constexpr float kMinSmoothTime = 0.0001f;

// The damping factor of one step of a critically damped spring with angular frequency omega:
// a cheap polynomial approximation of exp(-omega * deltaTime).
float SpringDecay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    // For x = 1 this gives 1 / 2.715 = 0.3683, against exp(-1) = 0.3679.
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

// floor rounds down, so negative t wraps upwards: -30 with length 360 becomes -30 + 360 = 330. The
// clamp catches rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test guards the division below when maxDistanceDelta is negative.
    if (distance == 0.0f || distance <= maxDistanceDelta) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);

    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // The spring chases a target at most maxChange away; the real one stays in originalTo for the
    // overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    // Must use the old velocity. From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, temp
    // is -10, the new velocity about 7.37 and the output about 2.63.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: stop on it, at rest. (Setting 0 rather than dividing by deltaTime
    // keeps a zero time step from producing NaN.)
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);

    const glm::vec3 originalTo = target;
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeSquared = glm::dot(change, change);
    // Shortens the whole vector so that its direction stays; an infinite maxChange never passes
    // this test.
    if (changeSquared > maxChange * maxChange) change = change / std::sqrt(changeSquared) * maxChange;
    const glm::vec3 limitedTarget = current - change;

    const glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    glm::vec3 output = limitedTarget + (change + temp) * decay;

    // Positive when the output lies beyond the target, seen from current.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRadiansToDegrees;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

bool Approximately(float a, float b) {
    // The relative part takes over once the larger magnitude exceeds about 0.95.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::epsilon() * 8.0f);
}

}  // namespace hh
