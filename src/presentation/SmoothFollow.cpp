/*
 * Places the camera afresh each frame from a damped heading and height, both read back from its
 * own transform. Distance and side offset are not damped here, so a change to them shows at once.
 */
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
    // From 350 to 10 degrees the gap is 20, not 340; damping 3 over 0.02 s closes 1.2 of it.
    const float heading = LerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float currentHeight = Lerp(self.position().y, wantedHeight, heightDamping * dt);

    const glm::quat turn = QuatFromEuler({0.0f, heading, 0.0f});
    const glm::vec3 ahead = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 side = turn * glm::vec3(1.0f, 0.0f, 0.0f) * sideOffset;
    glm::vec3 position = aim.position() + side - ahead * distance;
    // Replaces the target's own y, which would bypass the height damping.
    position.y = currentHeight;
    self.SetPosition(position);
    if (sideOffset == 0.0f && lookAhead == 0.0f && lookUp == 0.0f) {
        self.LookAt(aim);
        return;
    }
    self.LookAt(aim.position() + side + ahead * lookAhead + glm::vec3(0.0f, lookUp, 0.0f));
}

}  // namespace hh
