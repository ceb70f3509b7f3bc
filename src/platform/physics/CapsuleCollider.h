#pragma once

// A capsule collision volume around a local centre, along the local x, y or z axis (direction 0, 1
// or 2); height counts the caps. Height scales with the scale along that axis, the radius with the
// larger of the other two.

#include "platform/physics/Collider.h"

namespace hh {

class CapsuleCollider : public Collider {
  public:
    [[nodiscard]] glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 value);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float value);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float value);
    [[nodiscard]] int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    [[nodiscard]] ShapeDesc LocalShape(glm::vec3 scale) const override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hh
