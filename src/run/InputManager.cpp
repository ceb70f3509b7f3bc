#include "run/InputManager.h"

#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "platform/app/Engine.h"
#include "platform/time/Time.h"

namespace hh {

void InputManager::ButtonPressDown() {
    // Nobody listens to the jump: the press means nothing, not even a jump request.
    if (CharacterJumpEvent == nullptr || !CharacterJumpEvent->HasSubscribers()) return;
    if (JumpValue != nullptr) JumpValue->value = jumpSpeed;
    CharacterJumpEvent->Raise(1.0f);
    timePass = 0.0f;
    pressed = true;
    RaiseIfAssigned(PlayJumpAnimationEvent);
    RaiseIfAssigned(JumpButtonEvent);
}

void InputManager::ButtonPressUp() {
    if (!pressed) return;
    release();
    RaiseIfAssigned(StopJumpTutorialEvent);
}

void InputManager::ResetScene() { (void)Engine::Get().scenes.LoadSceneAsync("GamePlay"); }

void InputManager::Update() {
    if (!pressed || JumpValue == nullptr) return;
    const float dt = Time::deltaTime();
    JumpValue->value += kChargeRate * dt;
    if (JumpValue->value >= maxJumpSpeed) JumpValue->value = maxJumpSpeed;
    timePass += dt;
    if (timePass > kMaxHoldTime) release();
}

void InputManager::release() {
    pressed = false;
    if (JumpValue == nullptr) return;
    jumpSpeed = initialJumpSpeed;
    JumpValue->value = initialJumpSpeed;
    RaiseIfAssigned(CharacterJumpEvent, 0.0f);
}

}  // namespace hh
