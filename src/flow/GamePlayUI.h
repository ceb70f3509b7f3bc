#pragma once
// The in-run heads-up display. Shown when the run begins and hidden when either end-of-run pop-up is
// shown; shows only the drink buttons the equipped belt can serve (checked again as the run begins, when
// the run's values are fresh); hides the turn-back and throw
// buttons once the player turns back; shows the distance run; and, once per scene load, starts pulsing
// the turn-back button when the runner's stamina falls to half, as a hint to head home.
//
// While the exhausted runner slows down, a stamina bottle still revives it: the drink button then
// pulses with a prompt over it. When the runner collapses (GameOverEvent) the action buttons go: jump,
// turn back and the bottle group.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Button;
class GameStatesAsset;
class Text;

class GamePlayUI : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& CharcterTurnBackEvent;            // handled
        DelegateEventAsset& GameStartEvent;                   // handled
        DelegateEventAsset& GameOverPopUpAppearedEvent;       // handled
        DelegateEventAsset& LevelCompletePopUpAppearedEvent;  // handled
        DelegateWithIntegerAsset& DistanceDisplayUIEvent;     // handled
        DelegateEventBoolAsset& GamePlayJumpUISettingEvent;   // handled
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        GameStatesAsset& gameState;
        DelegateWithTimeEventAsset& GameOverEvent;  // handled: the collapse
    };
    explicit GamePlayUI(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kHintScale = 1.1f;
    static constexpr float kHintPulseTime = 0.75f;  // seconds from rest to full size
    static constexpr float kDrinkPromptScale = 1.2f;
    static constexpr float kDrinkPromptPulseTime = 0.3f;

    Ref<Button> throwStaminaBottleButton;
    Ref<Button> drinkStaminaBottleButton;
    Ref<Button> throwBoastBottleButton;
    Ref<Button> drinkBoastBottleButton;
    Ref<Button> CharacterTurnBackBtn;
    Ref<Text> distanceText;
    Ref<GameObject> gamePlayDialogue;
    Ref<GameObject> beltButtonsParent;
    DelegateEventAsset* CharacterBodyResetEvent = nullptr;  // handled
    bool energyPopUp = false;                               // the half-stamina hint has started
    Ref<GameObject> jumpIndicator;                          // optional: shown while the runner is in a jump
    Ref<Button> JumpButton;
    Ref<GameObject> drinkPrompt;  // shown over the drink button while a bottle can still revive

    void TurnBackBtnOff();
    void GameStartGamePlayUISetting();
    void turnOffGamePlayUI();
    // True when a jump starts, false on landing.
    void GamePlayJumpUISetting(bool value);
    // Shows the drink buttons and the bottle group the selected character's belt can serve.
    void CharacterBodyReset();
    // Whole metres, shown as digits followed by "M".
    void distanceDisplay(int32_t value);
    // Hides the jump and turn-back buttons and the bottle group.
    void ActionButtonsOff(float time);

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void DrinkPrompt(bool shown);

    Subscriptions subscriptions_;
    bool collapsed_ = false;
    bool prompting_ = false;
};

}  // namespace hh
