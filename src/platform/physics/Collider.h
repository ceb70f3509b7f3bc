#pragma once

// Base of the components that give an object a collision volume. While enabled, a collider is part
// of the physics world: a static solid or trigger that follows its transform, or the shape of the
// Rigidbody on the same object. Its layer is the object's layer when it is enabled.

#include <cstdint>

#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component, public TransformWatcher {
  public:
    Collider() = default;
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The enabled Rigidbody this collider is the shape of, or null for a static collider.
    [[nodiscard]] Rigidbody* attachedRigidbody() const { return body_; }
    // The tag the physics world knows this collider by while it is enabled (0 otherwise).
    [[nodiscard]] uint64_t key() const { return key_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The collision volume in the object's frame (centre offset included), for the given world scale.
    [[nodiscard]] virtual ShapeDesc LocalShape(glm::vec3 scale) const = 0;
    // Subclasses call this when their shape parameters change.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    friend class CharacterController;

    void OnTransformChanged(Transform& changed) override;

    bool isTrigger_ = false;
    PhysicsSystem* system_ = nullptr;  // set while registered
    uint64_t key_ = 0;
    ColliderId static_{};
    Rigidbody* body_ = nullptr;
    glm::vec3 syncedScale_{1.0f};
    bool dirty_ = false;
};

}  // namespace hh
