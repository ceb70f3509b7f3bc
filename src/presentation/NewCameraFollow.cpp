/*
 * Eases this object towards the target within its own z plane.
 */
#include "presentation/NewCameraFollow.h"

#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"

namespace hh {

void NewCameraFollow::LateUpdate() {
    Transform* player = ourPlayer.get();
    if (player == nullptr) return;
    playerPos = player->position();
    Transform& self = transform();
    const glm::vec3 position = self.position();
    const glm::vec3 goal(playerPos.x, playerPos.y, position.z);
    // The clamp prevents overshoot: `lerpSpeed` 5 over 0.3 s gives 1.5, held to 1, which lands on
    // the goal.
    self.SetPosition(position + (goal - position) * Clamp01(Time::deltaTime() * lerpSpeed));
}

}  // namespace hh
