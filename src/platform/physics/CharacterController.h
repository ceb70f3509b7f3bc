#pragma once

// A kinematic capsule character, moved only by Move. The capsule stands upright at the object's
// position plus center (center turns with the object); after each move the object's transform is
// put where the capsule went. Moving the transform by other means teleports the capsule.
// As a Collider it is what other objects see in their OnTriggerEnter and in ray hits. Colliders
// and bodies on objects below it (its body's bones, say) are its own parts: they do not block its
// moves or collide with its capsule (found when either side is enabled; later re-parenting is not
// tracked).

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHandle.h"

namespace hh {

class CharacterController : public Collider {
  public:
    [[nodiscard]] const CharacterControllerSettings& settings() const { return settings_; }
    void SetSettings(const CharacterControllerSettings& value);
    [[nodiscard]] glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 value);

    // Collide-and-slide by displacement (world units); returns what the capsule touched.
    CollisionFlags Move(glm::vec3 displacement);
    // Ground contact during the last move.
    [[nodiscard]] bool isGrounded() const { return last_.isGrounded; }
    [[nodiscard]] CollisionFlags collisionFlags() const { return last_.flags; }

  protected:
    [[nodiscard]] ShapeDesc LocalShape(glm::vec3 scale) const override;

  private:
    friend class PhysicsSystem;

    void OnTransformChanged(Transform& changed) override;
    [[nodiscard]] glm::vec3 CapsuleCentre() const;

    CharacterControllerSettings settings_{};
    glm::vec3 center_{0.0f};
    CharacterId id_{};
    MoveResult last_{};
    bool writing_ = false;  // the controller is writing its own position to the transform
};

}  // namespace hh
