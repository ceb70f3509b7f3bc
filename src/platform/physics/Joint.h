#pragma once

// Joins the Rigidbody on this object to connectedBody (or to the world when that is empty) at a
// local anchor, about a local axis. The joint is made once both bodies are in the world, with
// their placement at that moment, and remade if a body leaves and comes back.

#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class PhysicsSystem;
class Rigidbody;

class Joint : public Component {
  public:
    Joint() = default;
    ~Joint() override;

    JointKind kind = JointKind::ConeTwist;
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};            // in this object's frame
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // in this object's frame
    float swingSpan1 = 0.7f;           // cone half-angles, radians
    float swingSpan2 = 0.7f;
    float twistSpan = 0.35f;
    float lowerAngle = -1.2f;  // hinge range, radians
    float upperAngle = 1.2f;

    [[nodiscard]] bool isConnected() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;  // set while registered
    JointId id_{};
};

}  // namespace hh
