/*
 * Moves the camera towards target plus Offset in LateUpdate, while a coroutine started by the turn
 * channel flips that Offset later.
 */
#include "presentation/CameraFollow.h"

#include "core/Channel.h"
#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"

namespace hh {

void CameraFollow::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.rotateCameraEvent, this, &CameraFollow::RotateCamera);
}

void CameraFollow::LateUpdate() {
    Transform* target = Target.get();
    if (target == nullptr) return;
    const float dt = Time::deltaTime();
    const glm::vec3 goal = target->position() + Offset;
    // velocity carries the spring's state between frames, so it must not be reset here.
    const glm::vec3 next =
        SmoothDamp(transform().position(), goal, velocity, SmoothTime * dt, kNoSpeedLimit, dt);
    if (Transform* moved = camTransform.get()) moved->SetPosition(next);
    transform().LookAt(*target);
}

void CameraFollow::RotateCamera(float time) {
    // Stopping the pending routine means two raises within the delay mirror the offset once, not
    // twice.
    StopCoroutine(rotateCameraCor);
    rotateCameraCor = StartCoroutine(RotateCameraRoutine(time));
}

Task CameraFollow::RotateCameraRoutine(float time) {
    co_await WaitForSeconds(time);
    // An offset of (3, 5, -8) becomes (-3, 5, 8); the height stays.
    Offset.x = -Offset.x;
    Offset.z = -Offset.z;
}

}  // namespace hh
