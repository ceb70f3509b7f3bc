#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace hh {

void BoxCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 value) {
    size_ = value;
    ShapeChanged();
}

ShapeDesc BoxCollider::LocalShape(glm::vec3 scale) const {
    // A flat box still needs some thickness to collide.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-3f));
    return ShapeDesc::Box(half, center_ * scale);
}

}  // namespace hh
