/*
 * Keeps the camera on the target through one shared pair of offsets: Mirror changes them, Snap
 * applies them at once and LateUpdate eases towards them. Without a target the camera stays where
 * it is.
 */
#include "content/SandboxCameraFollow.h"

#include <limits>

#include "core/DelegateWithTimeEventAsset.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hh {

void SandboxCameraFollow::OnEnable() {
    if (rotateCameraEvent != nullptr) rotateCameraEvent->Subscribe(this, &SandboxCameraFollow::Mirror);
}

void SandboxCameraFollow::OnDisable() {
    if (rotateCameraEvent != nullptr) rotateCameraEvent->Unsubscribe(this, &SandboxCameraFollow::Mirror);
}

// Negating x and z is a half turn about the vertical: -4.4 behind becomes 4.4. A second call
// undoes it.
void SandboxCameraFollow::Mirror(float /*time*/) {
    offset = {-offset.x, offset.y, -offset.z};
    lookAhead = {-lookAhead.x, lookAhead.y, -lookAhead.z};
}

void SandboxCameraFollow::Snap() {
    const Transform* t = target.get();
    if (t == nullptr) return;
    transform().SetPosition(t->position() + offset);
    transform().LookAt(t->position() + lookAhead);
    // Drops leftover speed, which would otherwise carry the camera past its new place.
    velocity_ = glm::vec3(0.0f);
}

void SandboxCameraFollow::LateUpdate() {
    const Transform* t = target.get();
    if (t == nullptr) return;
    const glm::vec3 goal = t->position() + offset;
    // Infinity means no speed limit.
    transform().SetPosition(SmoothDamp(transform().position(), goal, velocity_, smoothTime,
                                       std::numeric_limits<float>::infinity(), Time::deltaTime()));
    transform().LookAt(t->position() + lookAhead);
}

}  // namespace hh
