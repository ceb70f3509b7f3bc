/*
 * Turns the jump button into channel raises and a charge that Update grows while `pressed` is set.
 * The player's let-go and the timeout both end in release(), which clears the flag, so whichever
 * comes second finds nothing to do.
 */
#include "run/InputManager.h"

#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "platform/app/Engine.h"
#include "platform/time/Time.h"

namespace hh {

void InputManager::ButtonPressDown() {
    // Nobody listens to the jump: the press means nothing, not even a jump request.
    if (!links.CharacterJumpEvent.HasSubscribers()) return;
    links.JumpValue.value = jumpSpeed;
    links.CharacterJumpEvent.Raise(1.0f);
    timePass = 0.0f;
    pressed = true;
    links.PlayJumpAnimationEvent.Raise();
    links.JumpButtonEvent.Raise();
}

void InputManager::ButtonPressUp() {
    if (!pressed) return;
    release();
    links.StopJumpTutorialEvent.Raise();
}

void InputManager::ResetScene() { (void)Engine::Get().scenes.LoadSceneAsync("GamePlay"); }

void InputManager::Update() {
    if (!pressed) return;
    const float dt = Time::deltaTime();
    FloatValueAsset& charge = links.JumpValue;
    // After the first release a press starts at 1, so at 10 a second the cap of 2 is reached in
    // 0.1 s.
    charge.value += kChargeRate * dt;
    if (charge.value >= maxJumpSpeed) charge.value = maxJumpSpeed;
    timePass += dt;
    if (timePass > kMaxHoldTime) release();
}

void InputManager::release() {
    pressed = false;
    jumpSpeed = initialJumpSpeed;
    links.JumpValue.value = initialJumpSpeed;
    links.CharacterJumpEvent.Raise(0.0f);
}

}  // namespace hh
