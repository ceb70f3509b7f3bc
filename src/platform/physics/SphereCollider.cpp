/*
 * Stores a local sphere, reports edits through ShapeChanged and builds the scaled shape when
 * asked.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace hh {

void SphereCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

ShapeDesc SphereCollider::LocalShape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Signs are dropped and the radius stays at least 0.001: 0.5 at scale (1, -3, 2) gives 1.5.
    const float radius = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-3f);
    return ShapeDesc::Sphere(radius, center_ * scale);
}

}  // namespace hh
