#pragma once

// A rigid body moved by the physics step. Its shape is the first enabled collider on the same
// object (none: it still moves, but touches nothing). A dynamic body writes its pose to the
// transform after each step; a kinematic body follows its transform and pushes dynamic ones.
// Settings may be changed at any time; they take effect at once.

#include <cstdint>

#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class Collider;
class PhysicsSystem;

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
[[nodiscard]] constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

enum class ForceMode {
    Force,           // mass-scaled, over one fixed step
    Acceleration,    // over one fixed step, whatever the mass
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component, public TransformWatcher {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float value);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    // Share of the linear and the angular speed lost per second (0..1).
    [[nodiscard]] float linearDamping() const { return linearDamping_; }
    [[nodiscard]] float angularDamping() const { return angularDamping_; }
    void SetDamping(float linear, float angular);
    // Speeds (units/s, rad/s) below which the body falls asleep after two seconds; higher thresholds
    // let jittering debris come to rest sooner.
    [[nodiscard]] float linearSleepThreshold() const { return linearSleepThreshold_; }
    [[nodiscard]] float angularSleepThreshold() const { return angularSleepThreshold_; }
    void SetSleepThresholds(float linear, float angular);

    [[nodiscard]] glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 value);
    [[nodiscard]] glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    [[nodiscard]] bool IsSleeping() const;

    // The collider that gives the body its shape, if any.
    [[nodiscard]] Collider* shapeCollider() const { return collider_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;

    void OnTransformChanged(Transform& changed) override;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float linearDamping_ = RigidBodyDesc{}.linearDamping;
    float angularDamping_ = RigidBodyDesc{}.angularDamping;
    float linearSleepThreshold_ = RigidBodyDesc{}.linearSleepThreshold;
    float angularSleepThreshold_ = RigidBodyDesc{}.angularSleepThreshold;

    PhysicsSystem* system_ = nullptr;  // set while registered
    BodyId id_{};
    Collider* collider_ = nullptr;
    bool dirty_ = false;
    bool writing_ = false;  // the body is writing its own pose to the transform
};

}  // namespace hh
