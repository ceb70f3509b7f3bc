/*
 * Drives the in-run HUD: channel events show and hide its parts, while Update polls the selected
 * character's stamina for two pulsing hints. The drink button pulses with its prompt for as long
 * as the runner is out of stamina and the button is visible; the turn-back button starts pulsing
 * once, at half stamina. The failure event removes the action buttons at once and latches
 * collapsed_, and the later pop-up event hides the whole dialogue. Elements without a reference
 * are skipped.
 */
#include "flow/GamePlayUI.h"

#include <fmt/format.h>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hh {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

// The selected character, or null when nobody answers.
PlayerCredentialsAsset* CurrentCharacter(DelegateReturnPlayerCredentialsAsset& channel) {
    if (!channel.HasSubscribers()) return nullptr;
    return channel.Ask();
}
}  // namespace

void GamePlayUI::OnEnable() {
    // Once for the component's life: activating it again must not double every handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &GamePlayUI::TurnBackBtnOff);
    subscriptions_.Add(&links.GameStartEvent, this, &GamePlayUI::GameStartGamePlayUISetting);
    subscriptions_.Add(&links.GameOverPopUpAppearedEvent, this, &GamePlayUI::turnOffGamePlayUI);
    subscriptions_.Add(&links.LevelCompletePopUpAppearedEvent, this, &GamePlayUI::turnOffGamePlayUI);
    subscriptions_.Add(&links.DistanceDisplayUIEvent, this, &GamePlayUI::distanceDisplay);
    subscriptions_.Add(&links.GamePlayJumpUISettingEvent, this, &GamePlayUI::GamePlayJumpUISetting);
    subscriptions_.Add(CharacterBodyResetEvent, this, &GamePlayUI::CharacterBodyReset);
    subscriptions_.Add(&links.GameOverEvent, this, &GamePlayUI::ActionButtonsOff);
}

void GamePlayUI::Start() { CharacterBodyReset(); }

void GamePlayUI::Update() {
    const bool promptWatched = drinkPrompt.get() != nullptr && !collapsed_;
    // energyPopUp means the turn-back hint has been dealt with; after that, polling goes on only
    // while there is a drink prompt to watch.
    if ((energyPopUp && !promptWatched) || !links.gameState.IsGamePlayState()) return;
    PlayerCredentialsAsset* character = CurrentCharacter(links.GetCurrentPlayerCredentialsEvent);
    if (character == nullptr) return;
    const PlayerCredentialsClass& p = character->playerCredentials;
    if (promptWatched) {
        const Button* drink = drinkStaminaBottleButton.get();
        DrinkPrompt(p.OutOfStamina && drink != nullptr && drink->gameObject().activeInHierarchy());
    }
    // Half counts: with a total of 100 the hint starts at 50, not at 51.
    if (energyPopUp || p.Stamina > 0.5f * p.TotalStamina) return;
    // Latched before the button is looked up, so a missing button ends the attempts instead of
    // being retried each frame.
    energyPopUp = true;
    Button* button = CharacterTurnBackBtn.get();
    if (button == nullptr) return;
    Transform& t = button->transform();
    (void)Tween::Pause(t);
    Tween::Scale(t, kHintScale, kHintPulseTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void GamePlayUI::TurnBackBtnOff() {
    SetShown(CharacterTurnBackBtn, false);
    SetShown(throwStaminaBottleButton, false);
    SetShown(throwBoastBottleButton, false);
}

void GamePlayUI::GameStartGamePlayUISetting() {
    SetShown(gamePlayDialogue, true);
    // The run start has just derived the runner's values, belt included; before it (when the HUD
    // started, in the menu) a belt equipped in an earlier session was not yet counted.
    CharacterBodyReset();
}

void GamePlayUI::turnOffGamePlayUI() { SetShown(gamePlayDialogue, false); }

void GamePlayUI::GamePlayJumpUISetting(bool value) { SetShown(jumpIndicator, value); }

void GamePlayUI::CharacterBodyReset() {
    PlayerCredentialsAsset* character = CurrentCharacter(links.GetCurrentPlayerCredentialsEvent);
    // When nobody answers, the buttons keep the state they had.
    if (character == nullptr) return;
    SetShown(drinkStaminaBottleButton, character->TotalStaminaBottles > 0);
    SetShown(drinkBoastBottleButton, character->TotalBoastBottles > 0);
    SetShown(beltButtonsParent, character->isBeltUnlock());
}

void GamePlayUI::ActionButtonsOff(float /*time*/) {
    // The game state leaves gameplay only after the announcement delay, so Update keeps polling;
    // without this latch it could bring the prompt back on the next frame.
    collapsed_ = true;
    DrinkPrompt(false);
    SetShown(JumpButton, false);
    SetShown(CharacterTurnBackBtn, false);
    SetShown(beltButtonsParent, false);
}

void GamePlayUI::DrinkPrompt(bool shown) {
    // Update calls this each frame; acting only on a change keeps the pulse from being restarted
    // every time.
    if (shown == prompting_) return;
    prompting_ = shown;
    SetShown(drinkPrompt, shown);
    Button* drink = drinkStaminaBottleButton.get();
    if (drink == nullptr) return;
    Transform& t = drink->transform();
    (void)Tween::Pause(t);
    if (shown) {
        Tween::Scale(t, kDrinkPromptScale, kDrinkPromptPulseTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    } else {
        // Pausing leaves the scale wherever the pulse stood, so it is put back to 1.
        t.SetLocalScale(glm::vec3(1.0f));
    }
}

void GamePlayUI::distanceDisplay(int32_t value) {
    if (Text* text = distanceText.get()) text->text = fmt::format("{}M", value);
}

}  // namespace hh
