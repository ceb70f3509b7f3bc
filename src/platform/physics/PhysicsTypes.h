#pragma once

// Plain descriptions and results of the physics world's API. Positions are world units with
// x right, y up and z forward; angles are radians.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHandle.h"

namespace hh {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ShapeKind : uint8_t {
    None,     // no collision volume: the body only moves (a rigid body whose collider is not there yet)
    Box,      // halfExtents
    Sphere,   // radius
    Capsule,  // radius and total height (caps included) along the local y axis
};

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;
    // Placement of the shape in the owner's local frame.
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    [[nodiscard]] static ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f)) {
        return ShapeDesc{ShapeKind::Box, halfExtents, 0.5f, 2.0f, center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    }
    [[nodiscard]] static ShapeDesc Sphere(float radius, glm::vec3 center = glm::vec3(0.0f)) {
        return ShapeDesc{ShapeKind::Sphere,
                         glm::vec3(radius),
                         radius,
                         2.0f * radius,
                         center,
                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    }
    [[nodiscard]] static ShapeDesc Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f)) {
        return ShapeDesc{ShapeKind::Capsule, glm::vec3(radius, height * 0.5f, radius), radius, height,
                         center};
    }
};

// A static solid or trigger of any shape. pose is the owner's pose; the shape sits at shape.center.
struct ColliderDesc {
    ShapeDesc shape{};
    Pose pose{};
    bool isTrigger = false;
    int layer = 0;
    uint64_t user = 0;   // caller's tag, handed back in hits and trigger entries
    uint64_t owner = 0;  // see CharacterDesc::owner
};

// A static solid or trigger box. position/rotation are the box centre's pose.
struct BoxDesc {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    bool isTrigger = false;
    int layer = 0;
    uint64_t user = 0;  // caller's tag, handed back in hits and trigger entries
};

struct RigidBodyDesc {
    ShapeDesc shape{};
    Pose pose{};  // the owner's pose; the shape sits at shape.center in this frame
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool isTrigger = false;
    glm::bvec3 freezePosition{false};  // per world axis
    glm::bvec3 freezeRotation{false};  // per world axis
    float friction = 0.6f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // The body falls asleep once its speeds stay below these for two seconds (units/s and rad/s);
    // a sleeping body costs the step nothing until something wakes it.
    float linearSleepThreshold = 0.8f;
    float angularSleepThreshold = 1.0f;
    int layer = 0;
    uint64_t user = 0;
    uint64_t owner = 0;  // see CharacterDesc::owner
};

enum class JointKind : uint8_t {
    ConeTwist,  // ball joint: swings within a cone around axis and twists about it
    Hinge,      // turns about axis only
};

// Joins two bodies at a world anchor. With bodyB unset the joint holds bodyA to the world.
struct JointDesc {
    JointKind kind = JointKind::ConeTwist;
    BodyId bodyA{};
    BodyId bodyB{};
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float swingSpan1 = 0.7f;  // cone half-angles
    float swingSpan2 = 0.7f;
    float twistSpan = 0.35f;
    float lowerAngle = -1.2f;  // hinge range
    float upperAngle = 1.2f;
};

struct CharacterControllerSettings {
    float radius = 0.25f;
    float height = 1.0f;  // total, caps included; never less than 2 * radius
    float stepOffset = 0.3f;
    float slopeLimit = glm::radians(45.0f);
    float skinWidth = 0.02f;
    LayerMask collisionMask = LayerMask::All();
};

// A kinematic capsule. position is the capsule's centre.
struct CharacterDesc {
    CharacterControllerSettings settings{};
    glm::vec3 position{0.0f};
    int layer = 0;
    uint64_t user = 0;
    // Colliders and bodies with the same non-zero owner are the character's own parts (the bones of
    // its body, say): they neither block its moves nor collide with its capsule.
    uint64_t owner = 0;
};

enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
[[nodiscard]] constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
[[nodiscard]] constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

struct MoveResult {
    CollisionFlags flags = CollisionFlags::None;
    // The move touched walkable ground on its way down (or while following the ground).
    bool isGrounded = false;
};

struct RayHit {
    uint64_t user = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

// A trigger collider began to overlap a character or a rigid body.
struct TriggerEntry {
    uint64_t triggerUser = 0;
    uint64_t otherUser = 0;
    friend bool operator==(const TriggerEntry&, const TriggerEntry&) = default;
};

struct PhysicsWorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedTimeStep = 1.0f / 60.0f;
    int maxSubSteps = 4;  // time beyond this many fixed steps in one call is dropped
};

}  // namespace hh
