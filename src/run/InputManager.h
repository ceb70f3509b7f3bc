#pragma once
// The on-screen jump button as channel raises, and the restart of the gameplay scene.
//
// A press requests the jump at once and starts a short charge. The button counts as held for at most
// a quarter of a second; then it is released on its own, exactly as if the player had let go, except
// that letting go afterwards does nothing (so the jump tutorial only stops on a real, quick tap).

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class FloatValueAsset;

class InputManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& CharacterJumpEvent;  // 1 on press, 0 on release
        FloatValueAsset& JumpValue;                      // the published jump charge
        DelegateEventAsset& PlayJumpAnimationEvent;
        DelegateEventAsset& JumpButtonEvent;  // the jump request
        DelegateEventAsset& StopJumpTutorialEvent;
    };
    explicit InputManager(const Links& links) : links(links) {}

    const Links links;
    float jumpSpeed = 2.0f;  // charge a press starts from: full until the first release
    static constexpr float initialJumpSpeed = 1.0f;
    static constexpr float maxJumpSpeed = 2.0f;
    bool pressed = false;
    float timePass = 0.0f;

    // Seconds a press counts as held at most.
    static constexpr float kMaxHoldTime = 0.25f;
    // Charge gained per second while held.
    static constexpr float kChargeRate = 10.0f;

    void ButtonPressDown();
    void ButtonPressUp();
    // Starts loading the gameplay scene in the background; it replaces this one when ready.
    void ResetScene();

    void Update() override;

  private:
    void release();
};

}  // namespace hh
