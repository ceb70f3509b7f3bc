#pragma once

// Conversions between the API's glm types and Bullet's. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hh {

[[nodiscard]] inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
[[nodiscard]] inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
[[nodiscard]] inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
[[nodiscard]] inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
[[nodiscard]] inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

}  // namespace hh
