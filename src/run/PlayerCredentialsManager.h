#pragma once
// The gameplay HUD's side of the character: relays the gauge values to the gauge drawer, carries the
// four bottle buttons, and re-runs the activation of the displayed character model on request.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

struct CharacterChannels;

class PlayerCredentialsManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTwoFloatsAsset& staminaEventAsset;  // handled
        DelegateWithTwoFloatsAsset& weightEventAsset;   // handled
        DelegateWithTwoFloatsAsset& staminaFillImageEventAsset;
        DelegateWithTwoFloatsAsset& weightFillImageEventAsset;
        DelegateEventAsset& UpdatePlayerCredentialsTransitionHappenEvent;  // handled
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
    };
    explicit PlayerCredentialsManager(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> playerDisplayFbxParent;

    void StaminaEvent(float currentValue, float TotalValue);
    void WeightEvent(float currentValue, float TotalValue);
    void UpdatePlayerCredentialsTransitionHappen();

    // Bound to the bottle buttons; Btn is the pressed button's own object, hidden once no bottle of
    // its kind is left.
    void drinkStaminaBottle(GameObject* Btn);
    void ThrowStaminaBottle(GameObject* Btn);
    void drinkBoastBottle(GameObject* Btn);
    void ThrowBoastBottle(GameObject* Btn);

    void OnEnable() override;

  private:
    using BottleChannel = DelegateEventAsset CharacterChannels::*;
    using CountChannel = DelegateReturnIntegerAsset CharacterChannels::*;
    void PressBottleButton(GameObject* Btn, BottleChannel raised, CountChannel asked);

    Subscriptions subscriptions_;
};

}  // namespace hh
