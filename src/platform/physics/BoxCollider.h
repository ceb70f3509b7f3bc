#pragma once

// A box collision volume: size and centre in the object's local frame, scaled by the transform.
// Negative sizes count by their magnitude.

#include "platform/physics/Collider.h"

namespace hh {

class BoxCollider : public Collider {
  public:
    [[nodiscard]] glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 value);
    [[nodiscard]] glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 value);

  protected:
    [[nodiscard]] ShapeDesc LocalShape(glm::vec3 scale) const override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace hh
