#pragma once
// Runs the speed boost of a drunk boost bottle, and doubles the stamina drain while the jump button is
// held. Both act only through the selected character's two multipliers: SpeedController (speed) and
// StaminaController (stamina drained per second).
//
// A boost lasts 4 s of game time; a second boost restarts the 4 s. While running downhill the slope
// factor already equals SpeedDoubleFactor, so a boost started there leaves the speed multiplier alone
// and only doubles the drain.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class SoundDataAsset;

class SpeedBoastManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        DelegateWithTimeEventAsset& CharacterJumpEvent;  // handled
        DelegateEventAsset& ActivateSpeedBoastEvent;     // handled
        DelegateEventBoolAsset& speedBoastParticleEffectEvent;
        DelegateReturnBoolAsset& IsSpeedBoastModeEvent;  // answered
        SoundDataAsset& soundData;
    };
    explicit SpeedBoastManager(const Links& links) : links(links) {}

    const Links links;
    Ref<AudioSource> AS;
    float timeLeft = 0.0f;
    bool startTime = false;

    // Starts a boost, or restarts the one under way.
    void SpeedBoastBtn();
    // 1: the jump button went down; anything else: it was released.
    void EffectStaminaWithJump(float value);
    [[nodiscard]] bool IsSpeedBoastMode() const { return startTime; }
    // Both multipliers back to 1 and the trail off.
    void ResetBoast();

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
