/*
 * Turns the capsule's settings and the object's scale into a ShapeDesc; each setter stores its
 * value and then calls ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace hh {

void CapsuleCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    assert(axis >= 0 && axis <= 2);
    // Where assert is compiled out, this still keeps direction_ a valid index for LocalShape.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ShapeDesc CapsuleCollider::LocalShape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float along = s[direction_];
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float radius = std::max(std::abs(radius_) * across, 1e-3f);
    // Never shorter than its two caps: radius 0.5 and height 2 along y at scale (3, 1, 1) give
    // radius 1.5 and height 3, a sphere.
    const float height = std::max(std::abs(height_) * along, 2.0f * radius);
    ShapeDesc shape = ShapeDesc::Capsule(radius, height, center_ * scale);
    // The world's capsules stand along y; turn them onto the chosen axis.
    if (direction_ == 0) shape.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    if (direction_ == 2) shape.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return shape;
}

}  // namespace hh
