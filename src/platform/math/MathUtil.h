#pragma once
// Scalar and vector helpers with the semantics game engines give them: clamped interpolation,
// angles in degrees, and the critically damped spring used to follow a moving target smoothly.

#include <glm/vec3.hpp>
#include <limits>

namespace hh {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegreesToRadians = kPi / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / kPi;
// Pass as a smooth damp's maximum speed for no limit.
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// Unlike std::clamp these accept min > max (min wins).
[[nodiscard]] float Clamp(float value, float min, float max);
[[nodiscard]] int Clamp(int value, int min, int max);
[[nodiscard]] float Clamp01(float value);

// t is clamped to [0, 1].
[[nodiscard]] float Lerp(float a, float b, float t);
[[nodiscard]] glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

// Where `value` lies between a and b, clamped to [0, 1]; 0 for the empty range a == b.
[[nodiscard]] float InverseLerp(float a, float b, float value);

// t wrapped into [0, length).
[[nodiscard]] float Repeat(float t, float length);

// The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
// Interpolates angles in degrees along the shorter arc; t is clamped to [0, 1].
[[nodiscard]] float LerpAngle(float a, float b, float t);

// Steps from current towards target by at most maxDelta, never past it.
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                    float maxDistanceDelta);

// Moves `current` towards `target` like a critically damped spring that settles in about
// `smoothTime` seconds, without overshooting. `currentVelocity` carries the spring's state from one
// call to the next. The change per call is limited to maxSpeed * smoothTime.
[[nodiscard]] float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime);
[[nodiscard]] glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                   glm::vec3& currentVelocity, float smoothTime, float maxSpeed,
                                   float deltaTime);

// The unsigned angle between two vectors in degrees, in [0, 180]; 0 when either is (nearly) zero.
[[nodiscard]] float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle(from, to), negative when from-to turns clockwise seen looking down `axis`
// (that is, when dot(axis, cross(from, to)) < 0).
[[nodiscard]] float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// Equal within a relative tolerance of 1e-6, or eight float epsilons near zero.
[[nodiscard]] bool Approximately(float a, float b);

}  // namespace hh
