/*
 * LateUpdate moves the object while a separate task, started in Start, later clears
 * `lookAtTarget`. That task runs in the engine's task list, so OnDestroy has to stop it through
 * its handle.
 */
#include "presentation/SimpleCamFollow.h"

#include <cstdio>

#include "platform/app/Engine.h"
#include "platform/math/MathUtil.h"

namespace hh {

namespace {
constexpr float kLookAtSeconds = 15.0f;
}

void SimpleCamFollow::Start() { stopLooking_ = Engine::Get().tasks.Start(StopLookingAtTarget(this)); }

void SimpleCamFollow::OnDestroy() { stopLooking_.Stop(); }

// Holds a Ref and checks it after the wait, because the component may be gone by then.
Task SimpleCamFollow::StopLookingAtTarget(Ref<SimpleCamFollow> follow) {
    co_await WaitForSeconds(kLookAtSeconds);
    if (SimpleCamFollow* self = follow.get()) self->lookAtTarget = false;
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
    // A laziness of 10 closes a tenth of the gap; 0.5 would give 2, held to 1.
    lastPos = position + (whereCameraShouldBe - position) * Clamp01(1.0f / laziness);
    self.SetPosition(lastPos);
    if (lookAtTarget) self.LookAt(*aim);
}

}  // namespace hh
