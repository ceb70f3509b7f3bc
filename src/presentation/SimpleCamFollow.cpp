#include "presentation/SimpleCamFollow.h"

#include <cstdio>

#include "platform/math/MathUtil.h"

namespace hh {

namespace {
constexpr float kLookAtSeconds = 15.0f;
}

void SimpleCamFollow::Start() { StartCoroutine(StopLookingAtTarget()); }

Task SimpleCamFollow::StopLookingAtTarget() {
    co_await WaitForSeconds(kLookAtSeconds);
    lookAtTarget = false;
}

void SimpleCamFollow::LateUpdate() {
    Transform* aim = target.get();
    if (aim == nullptr) {
        if (!warningAlreadyShown) {
            std::fputs("Warning: You should specify a target in the simpleCamFollow script.\n", stderr);
            warningAlreadyShown = true;
        }
        return;
    }
    Transform& self = transform();
    whereCameraShouldBe = aim->position() + generalOffset;
    const glm::vec3 position = self.position();
    lastPos = position + (whereCameraShouldBe - position) * Clamp01(1.0f / laziness);
    self.SetPosition(lastPos);
    if (lookAtTarget) self.LookAt(*aim);
}

}  // namespace hh
