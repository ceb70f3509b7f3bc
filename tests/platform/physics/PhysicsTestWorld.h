#pragma once

// Small course-building helpers shared by the physics tests.

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "platform/physics/PhysicsWorld.h"

namespace hh {
inline void PrintTo(const TriggerEntry& entry, std::ostream* out) {
    *out << "{trigger " << entry.triggerUser << ", other " << entry.otherUser << "}";
}
}  // namespace hh

namespace hh::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A flat slab whose top face is at topY, spanning z in [z0, z1] and x in [-halfWidth, halfWidth].
inline ColliderId AddSlab(PhysicsWorld& world, float z0, float z1, float topY, uint64_t user = 1,
                          float thickness = 0.5f, float halfWidth = 3.0f, int layer = 0) {
    BoxDesc box;
    box.halfExtents = {halfWidth, thickness * 0.5f, (z1 - z0) * 0.5f};
    box.position = {0.0f, topY - thickness * 0.5f, (z0 + z1) * 0.5f};
    box.user = user;
    box.layer = layer;
    return world.AddBox(box);
}

// A ramp whose top face starts at (z0, y0) and climbs (positive degrees) or falls along +z over the
// horizontal run.
inline ColliderId AddRamp(PhysicsWorld& world, float z0, float y0, float degrees, float run,
                          uint64_t user = 2, float halfWidth = 3.0f) {
    const float angle = glm::radians(degrees);
    const float length = run / std::cos(angle);
    const float halfThickness = 0.25f;
    const glm::quat rotation = glm::angleAxis(-angle, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 along = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    BoxDesc box;
    box.halfExtents = {halfWidth, halfThickness, length * 0.5f};
    box.rotation = rotation;
    box.position = glm::vec3(0.0f, y0, z0) + along * (length * 0.5f) - up * halfThickness;
    box.user = user;
    return world.AddBox(box);
}

// Centre height of a default capsule standing on ground whose top is at groundY.
inline float RestingHeight(float groundY, const CharacterControllerSettings& settings = {}) {
    return groundY + settings.height * 0.5f + settings.skinWidth;
}

}  // namespace hh::test
