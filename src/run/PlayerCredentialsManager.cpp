/*
 * Passes values and button presses on between channels. The two gauge relays forward their pair
 * unchanged, while the bottle handlers share PressBottleButton, which asks for the current
 * character at each press and keeps none, so a change of character needs no rewiring. The relays
 * work only after OnEnable has subscribed them.
 */
#include "run/PlayerCredentialsManager.h"

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/scene/GameObject.h"

namespace hh {

void PlayerCredentialsManager::OnEnable() {
    // Subscribed once for the component's life: a second activation must not add the handlers again.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.staminaEventAsset, this, &PlayerCredentialsManager::StaminaEvent);
    subscriptions_.Add(&links.weightEventAsset, this, &PlayerCredentialsManager::WeightEvent);
    subscriptions_.Add(&links.UpdatePlayerCredentialsTransitionHappenEvent, this,
                       &PlayerCredentialsManager::UpdatePlayerCredentialsTransitionHappen);
}

void PlayerCredentialsManager::StaminaEvent(float currentValue, float TotalValue) {
    links.staminaFillImageEventAsset.Raise(currentValue, TotalValue);
}

void PlayerCredentialsManager::WeightEvent(float currentValue, float TotalValue) {
    links.weightFillImageEventAsset.Raise(currentValue, TotalValue);
}

void PlayerCredentialsManager::UpdatePlayerCredentialsTransitionHappen() {
    GameObject* display = playerDisplayFbxParent.get();
    if (display == nullptr) return;
    // Off and on again, so that everything under it runs its deactivation and activation once more.
    display->SetActive(false);
    display->SetActive(true);
}

void PlayerCredentialsManager::drinkStaminaBottle(GameObject* Btn) {
    // Drinking and throwing raise different channels but ask the same count channel, so either
    // button is hidden when its own press finds the shared count at 0.
    PressBottleButton(Btn, &CharacterChannels::playerStaminaDrinkBottleEvent,
                      &CharacterChannels::ReturnRemainingStaminaBottleCountEvent);
}

void PlayerCredentialsManager::ThrowStaminaBottle(GameObject* Btn) {
    PressBottleButton(Btn, &CharacterChannels::playerStaminaThrowBottleEvent,
                      &CharacterChannels::ReturnRemainingStaminaBottleCountEvent);
}

void PlayerCredentialsManager::drinkBoastBottle(GameObject* Btn) {
    PressBottleButton(Btn, &CharacterChannels::playerBoastDrinkBottleEvent,
                      &CharacterChannels::ReturnRemainingBoastBottleCountEvent);
}

void PlayerCredentialsManager::ThrowBoastBottle(GameObject* Btn) {
    PressBottleButton(Btn, &CharacterChannels::playerBoastThrowBottleEvent,
                      &CharacterChannels::ReturnRemainingBoastBottleCountEvent);
}

void PlayerCredentialsManager::PressBottleButton(GameObject* Btn, BottleChannel raised, CountChannel asked) {
    // A press has no effect when nobody can name the current character or when the answer is null;
    // the button then stays visible.
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return;
    PlayerCredentialsAsset* character = links.GetCurrentPlayerCredentialsEvent.Ask();
    if (character == nullptr) return;
    // The use is raised before the count is asked. If a handler takes the bottle during the raise,
    // a press on the last one already reads 0 and hides the button now instead of one press later.
    CharacterChannels& channels = character->channels();
    (channels.*raised).Raise();
    // Without an answer (nobody keeps count) the button stays as it is.
    DelegateReturnIntegerAsset& count = channels.*asked;
    if (!count.HasSubscribers()) return;
    // This class only hides the button and has no path that shows it again. A null Btn still
    // raises the use; just the hiding is left out.
    if (count.Ask() == 0 && Btn != nullptr) Btn->SetActive(false);
}

}  // namespace hh
