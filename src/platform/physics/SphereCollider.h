#pragma once

// A sphere collision volume around a local centre; the radius scales with the largest axis scale.

#include "platform/physics/Collider.h"

namespace hh {

class SphereCollider : public Collider {
  public:
    [[nodiscard]] glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 value);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float value);

  protected:
    [[nodiscard]] ShapeDesc LocalShape(glm::vec3 scale) const override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace hh
