#include "presentation/SmoothFollow.h"

#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"

namespace hh {

void SmoothFollow::LateUpdate() {
    GameObject* target = targetPosition.get();
    if (target == nullptr) return;
    const Transform& aim = target->transform();
    Transform& self = transform();
    const float dt = Time::deltaTime();

    const float wantedHeading = aim.eulerAngles().y - LeftRightValue;
    const float wantedHeight = aim.position().y + height;
    const float heading = LerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float currentHeight = Lerp(self.position().y, wantedHeight, heightDamping * dt);

    const glm::vec3 back = QuatFromEuler({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
    glm::vec3 position = aim.position() - back;
    position.y = currentHeight;
    self.SetPosition(position);
    self.LookAt(aim);
}

}  // namespace hh
