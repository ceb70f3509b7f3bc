#pragma once

// Scene-level physics queries and settings, on the current engine's PhysicsSystem.

#include <glm/glm.hpp>
#include <limits>

#include "platform/physics/LayerMask.h"
#include "platform/scene/Object.h"

namespace hh {

class Collider;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The hit collider's transform, or null when it is gone.
    [[nodiscard]] Transform* transform() const;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest solid collider (not a trigger) on a layer in mask along the ray; false without a hit,
    // or when the engine has no physics.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All());
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All());
    // The same among static colliders only (no rigid body, no character): the ground that stays put.
    static bool RaycastStatic(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                              float maxDistance = kInfinity, LayerMask mask = LayerMask::All());

    // Whether colliders on the two layers meet (collide, block characters, enter triggers).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace hh
