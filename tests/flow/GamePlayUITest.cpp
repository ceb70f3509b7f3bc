// The gameplay HUD: shown from the run's start to the first end-of-run pop-up, the drink buttons and the
// bottle group following the selected character's belt, the turn-back hiding the turn-back and throw
// buttons, the distance readout, the jump indicator, and the half-stamina pulse of the turn-back button.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/GamePlayUI.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiFixture.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

// Builds the HUD in a small scene and checks it by raising channels, changing the character's
// values and stepping frames. The fixture owns the channels, the character and the widgets, and
// MakeHud wires them into a HUD that wakes with its fields filled in. Belt, bottle buttons and
// panel react inside a raise, so those tests look straight after it, while the stamina pulse and
// the drink prompt follow values no channel announces and need a frame. The HUD also reads the
// character in its first frame, so starting values must be set before that.
class GamePlayUITest : public test::UiFixture {
  protected:
    // Starts from a character with belt 0, both kinds of bottle and full stamina, 40 of 40. That
    // keeps the half-stamina pulse, due at 20, out of tests about something else.
    GamePlayUITest() {
        character.TotalStaminaBottles = 2;
        character.TotalBoastBottles = 1;
        character.playerCredentials.BeltIdentity = 0;
        character.playerCredentials.TotalStamina = 40.0f;
        character.playerCredentials.Stamina = 40.0f;
        state.SetGamePlayState();
    }
    // The assets below outlive the scene in the game; here they are members, so the scene goes first.
    ~GamePlayUITest() override { engine.scenes.UnloadActive(); }

    // The HUD wired as the scene builder wires it, woken once everything is set.
    GamePlayUI& MakeHud(bool withCharacter = true) {
        if (withCharacter) (void)testing::AnswerTo(scene, currentCharacter, &character);
        // Holds back waking until EndBatch. The channels go in with the constructor, but the
        // widgets are plain fields set afterwards, and a HUD that woke in between would find them
        // unset.
        scene.BeginBatch();
        auto& ui = scene.CreateGameObject("GamePlayUI")
                       .AddComponent<GamePlayUI>(GamePlayUI::Links{
                           .CharcterTurnBackEvent = turnBack,
                           .GameStartEvent = gameStart,
                           .GameOverPopUpAppearedEvent = gameOverPopUp,
                           .LevelCompletePopUpAppearedEvent = levelCompletePopUp,
                           .DistanceDisplayUIEvent = distanceChannel,
                           .GamePlayJumpUISettingEvent = jumpChannel,
                           .GetCurrentPlayerCredentialsEvent = currentCharacter,
                           .gameState = state,
                           .GameOverEvent = collapse,
                       });
        ui.throwStaminaBottleButton = &throwStamina;
        ui.drinkStaminaBottleButton = &drinkStamina;
        ui.throwBoastBottleButton = &throwBoost;
        ui.drinkBoastBottleButton = &drinkBoost;
        ui.CharacterTurnBackBtn = &turnBackButton;
        ui.distanceText = &distance;
        ui.gamePlayDialogue = &panel;
        ui.beltButtonsParent = &belt;
        ui.CharacterBodyResetEvent = &bodyReset;
        ui.JumpButton = &jumpButton;
        ui.drinkPrompt = &drinkPrompt;
        scene.EndBatch();
        hud = &ui;
        return ui;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    [[nodiscard]] static bool Shown(const Button& button) { return button.gameObject().activeSelf(); }
    [[nodiscard]] Transform& turnBackTransform() const { return turnBackButton.transform(); }

    PlayerCredentialsAsset character;
    GameStatesAsset state;
    DelegateEventAsset turnBack, gameStart, gameOverPopUp, levelCompletePopUp, bodyReset;
    DelegateWithIntegerAsset distanceChannel;
    DelegateEventBoolAsset jumpChannel;
    DelegateWithTimeEventAsset collapse;
    DelegateReturnPlayerCredentialsAsset currentCharacter;

    // Default initialisers run in declaration order, so a parent has to stand above its children:
    // panel before belt, belt before the bottle buttons, and drinkStamina before the prompt that
    // hangs from it.
    GameObject& panel = Rect("GamePlayDialogue", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    Button& turnBackButton = ButtonRect("TurnBack", {40.0f, 60.0f}, {300.0f, 120.0f}, &panel);
    Text& distance = Rect("Distance", {700.0f, 1800.0f}, {300.0f, 80.0f}, &panel).AddComponent<Text>();
    GameObject& belt = Rect("BeltButtons", {700.0f, 60.0f}, {340.0f, 500.0f}, &panel);
    Button& drinkStamina = ButtonRect("DrinkStamina", {0.0f, 0.0f}, {160.0f, 160.0f}, &belt);
    Button& throwStamina = ButtonRect("ThrowStamina", {180.0f, 0.0f}, {160.0f, 160.0f}, &belt);
    Button& drinkBoost = ButtonRect("DrinkBoost", {0.0f, 200.0f}, {160.0f, 160.0f}, &belt);
    Button& throwBoost = ButtonRect("ThrowBoost", {180.0f, 200.0f}, {160.0f, 160.0f}, &belt);
    Button& jumpButton = ButtonRect("Jump", {740.0f, 60.0f}, {300.0f, 120.0f}, &panel);
    GameObject& drinkPrompt =
        Rect("DrinkPrompt", {0.0f, 170.0f}, {160.0f, 60.0f}, &drinkStamina.gameObject());
    GamePlayUI* hud = nullptr;
};

// Raising bodyReset makes the HUD read the character again within the call, with no frame stepped.
// The belt decides on the group and each count on its own drink button: identity 3 with 2 stamina
// and 0 boost bottles shows the group and the stamina button, but not the boost button.
TEST_F(GamePlayUITest, TheBottleButtonsFollowTheSelectedCharactersBelt) {
    struct Case {
        const char* what;
        int32_t beltIdentity, staminaBottles, boostBottles;
        bool group, drinkStaminaShown, drinkBoostShown;
    };
    const Case cases[] = {
        {"no belt", -1, 0, 0, false, false, false},
        {"stamina bottles only", 3, 2, 0, true, true, false},
        {"boost bottles only", 3, 0, 1, true, false, true},
        {"both kinds", 0, 1, 4, true, true, true},
        {"a belt without bottles", 1, 0, 0, true, false, false},
    };
    // Every case starts from the opposite visibility, so a step that leaves things as they are shows.
    MakeHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For "no belt" all three flags are expected false, so all three are first set true and
        // the raise has to turn each one off.
        belt.SetActive(!c.group);
        drinkStamina.gameObject().SetActive(!c.drinkStaminaShown);
        drinkBoost.gameObject().SetActive(!c.drinkBoostShown);
        character.playerCredentials.BeltIdentity = c.beltIdentity;
        character.TotalStaminaBottles = c.staminaBottles;
        character.TotalBoastBottles = c.boostBottles;
        bodyReset.Raise();
        EXPECT_EQ(belt.activeSelf(), c.group);
        EXPECT_EQ(Shown(drinkStamina), c.drinkStaminaShown);
        EXPECT_EQ(Shown(drinkBoost), c.drinkBoostShown);
        EXPECT_TRUE(Shown(throwStamina) && Shown(throwBoost)) << "the throw buttons are not touched";
    }
}

// MakeHud only wakes the HUD; the belt is read when it starts, in the first stepped frame. No
// channel is raised here, so the hiding can only come from that start.
TEST_F(GamePlayUITest, TheButtonsAreSetWhenTheHudStartsBeforeItsFirstFrame) {
    character.playerCredentials.BeltIdentity = -1;
    MakeHud();
    EXPECT_TRUE(belt.activeSelf()) << "as authored until it starts";
    Frames(1);
    EXPECT_FALSE(belt.activeSelf()) << "no belt: the whole group is hidden";
}

// Belt -1 and empty counts would hide everything if they were read, so buttons that still show
// prove the HUD left them alone. Both the start and the reset are tried, first with nobody on the
// channel and then with a provider that answers null.
TEST_F(GamePlayUITest, WithoutASelectedCharacterTheButtonsStayAsTheyAre) {
    character.playerCredentials.BeltIdentity = -1;
    character.TotalStaminaBottles = 0;
    character.TotalBoastBottles = 0;
    for (const bool provider : {false, true}) {
        SCOPED_TRACE(provider ? "the provider answers none" : "nobody answers");
        if (provider)
            (void)testing::AnswerTo(scene, currentCharacter, static_cast<PlayerCredentialsAsset*>(nullptr));
        // The second pass adds another HUD over the same widgets while the first goes on
        // listening, so both have to leave the buttons alone.
        MakeHud(/*withCharacter=*/false);
        Frames(1);
        bodyReset.Raise();
        EXPECT_TRUE(belt.activeSelf());
        EXPECT_TRUE(Shown(drinkStamina) && Shown(drinkBoost));
    }
}

TEST_F(GamePlayUITest, ThePanelShowsFromTheRunsStartUntilEitherPopUp) {
    MakeHud();
    for (DelegateEventAsset* popUp : {&gameOverPopUp, &levelCompletePopUp}) {
        panel.SetActive(false);
        gameStart.Raise();
        EXPECT_TRUE(panel.activeSelf());
        Frames(3);
        EXPECT_TRUE(panel.activeSelf());
        popUp->Raise();
        EXPECT_FALSE(panel.activeSelf()) << (popUp == &gameOverPopUp ? "game over" : "level complete");
    }
}

// The throw buttons are hidden by themselves and not through the belt group, which would take the
// drink buttons with it.
TEST_F(GamePlayUITest, TurningBackHidesTheTurnBackAndThrowButtonsButKeepsTheDrinkButtons) {
    MakeHud();
    Frames(1);
    turnBack.Raise();
    EXPECT_FALSE(Shown(turnBackButton));
    EXPECT_FALSE(Shown(throwStamina));
    EXPECT_FALSE(Shown(throwBoost));
    EXPECT_TRUE(Shown(drinkStamina));
    EXPECT_TRUE(Shown(drinkBoost));
    EXPECT_TRUE(belt.activeSelf());
}

TEST_F(GamePlayUITest, TheDistanceReadoutShowsTheRunnersWholeMetres) {
    MakeHud();
    distance.text = "authored";
    // The number keeps its sign and all its digits: -3 is not clamped to 0, and the largest 32-bit
    // value comes through without wrapping.
    for (const auto& [metres, shown] : std::vector<std::pair<int32_t, std::string>>{
             {0, "0M"}, {125, "125M"}, {7, "7M"}, {-3, "-3M"}, {2147483647, "2147483647M"}}) {
        distanceChannel.Raise(metres);
        EXPECT_EQ(distance.text, shown);
    }
    hud->distanceDisplay(0);
    EXPECT_EQ(distance.text, "0M");
}

TEST_F(GamePlayUITest, TheJumpIndicatorIsShownWhileInTheAir) {
    MakeHud();
    jumpChannel.Raise(true);  // no indicator: nothing to show, nothing else changes
    EXPECT_TRUE(panel.activeSelf() && Shown(turnBackButton));

    GameObject& indicator = Rect("JumpIndicator", {500.0f, 900.0f}, {80.0f, 80.0f}, &panel);
    indicator.SetActive(false);
    hud->jumpIndicator = &indicator;
    jumpChannel.Raise(true);
    EXPECT_TRUE(indicator.activeSelf());
    jumpChannel.Raise(false);
    EXPECT_FALSE(indicator.activeSelf());
}

// The hint fires once, when stamina is at or below half of TotalStamina, 20 of 40 here. It pauses
// whatever else tweens the button, then scales it to 1.1 and back without end, 0.75 s each way,
// and energyPopUp marks that it has been started.
TEST_F(GamePlayUITest, HalfStaminaStartsOnePulseOfTheTurnBackButton) {
    TweenHandle authored = Tween::Scale(turnBackTransform(), 1.3f, 10.0f);
    MakeHud();
    character.playerCredentials.Stamina = 20.01f;
    Frames(5);
    EXPECT_FALSE(hud->energyPopUp) << "above half";
    ASSERT_TRUE(authored.IsPlaying());

    character.playerCredentials.Stamina = 20.0f;  // exactly half
    Frames(1);
    EXPECT_TRUE(hud->energyPopUp);
    EXPECT_FALSE(authored.IsPlaying()) << "the button's other tweens are paused";
    // The pulse starts from wherever the paused tween left the button, so its low point is
    // measured here and not assumed to be 1.
    const float startScale = turnBackTransform().localScale().x;

    // Stamina comes back above half and falls again: the pulse is not started a second time.
    character.playerCredentials.Stamina = 40.0f;
    // These 3 frames and the 42 below make 45, or 0.75 s at 1/60 s a frame. Stamina crosses the
    // half mark again in between, where a restart would shift the peak.
    Frames(3);
    character.playerCredentials.Stamina = 5.0f;
    Frames(42);  // 0.75 s after the pulse began: full size
    EXPECT_NEAR(turnBackTransform().localScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(turnBackTransform().localScale().y, 1.1f, 1e-3f);
    EXPECT_NEAR(turnBackTransform().localScale().z, 1.1f, 1e-3f);
    Frames(45);  // 1.5 s: back where it began
    EXPECT_NEAR(turnBackTransform().localScale().x, startScale, 1e-3f);
    Frames(90);  // 3 s: and on, without end
    EXPECT_NEAR(turnBackTransform().localScale().x, startScale, 1e-3f);
    Frames(45);
    EXPECT_NEAR(turnBackTransform().localScale().x, 1.1f, 1e-3f);
    // Pause counts the tweens it holds on this transform, the already paused one included, so a
    // second pulse would make it 3.
    EXPECT_EQ(Tween::Pause(turnBackTransform()), 2) << "the authored tween and one pulse, no more";
}

TEST_F(GamePlayUITest, TheHintWaitsForTheGameplayState) {
    character.playerCredentials.Stamina = 1.0f;
    MakeHud();
    for (const GameState other : {GameState::MainMenu, GameState::LevelComplete, GameState::GameOver}) {
        state.gamestate = other;
        Frames(3);
        EXPECT_FALSE(hud->energyPopUp) << static_cast<int>(other);
        EXPECT_FALSE(Tween::IsTweening(turnBackTransform()));
    }
    // Stamina has stayed at 1 all along: the wait does not use the hint up, and it starts on the
    // first gameplay frame.
    state.SetGamePlayState();
    Frames(1);
    EXPECT_TRUE(hud->energyPopUp);
    EXPECT_TRUE(Tween::IsTweening(turnBackTransform()));
}

TEST_F(GamePlayUITest, WithoutACharacterThereIsNoHint) {
    character.playerCredentials.Stamina = 0.0f;
    MakeHud(/*withCharacter=*/false);
    Frames(5);
    EXPECT_FALSE(hud->energyPopUp);
    hud->CharacterTurnBackBtn = nullptr;  // and without a button the hint is used up silently
    (void)testing::AnswerTo(scene, currentCharacter, &character);
    // A provider added this late is still found, so the HUD has to ask again after its start.
    // energyPopUp goes up although there is no button to tween.
    Frames(1);
    EXPECT_TRUE(hud->energyPopUp);
    EXPECT_FALSE(Tween::IsTweening(turnBackTransform()));
}

TEST_F(GamePlayUITest, TheRunStartShowsTheBottleButtonsOfTheValuesItDerived) {
    // In the menu the character's values predate the run; the run start derives them afresh.
    character.playerCredentials.BeltIdentity = -1;
    character.TotalStaminaBottles = 0;
    MakeHud();
    Frames(1);
    ASSERT_FALSE(belt.activeSelf());
    character.playerCredentials.BeltIdentity = 3;
    character.TotalStaminaBottles = 2;
    character.TotalBoastBottles = 0;
    // No frame follows, so the buttons have to be set inside this call. The start had hidden the
    // group for belt -1, which makes its return a real change.
    gameStart.Raise();
    EXPECT_TRUE(belt.activeSelf());
    EXPECT_TRUE(Shown(drinkStamina));
    EXPECT_FALSE(Shown(drinkBoost));
}

// The bottle buttons go through their parent, the jump and turn-back buttons by themselves. Hiding
// the whole panel instead would take the distance text along.
TEST_F(GamePlayUITest, TheCollapseHidesTheActionButtonsAndLeavesTheRest) {
    MakeHud();
    Frames(1);
    collapse.Raise(5.0f);
    EXPECT_FALSE(Shown(jumpButton));
    EXPECT_FALSE(Shown(turnBackButton));
    EXPECT_FALSE(belt.activeSelf()) << "the bottle group";
    EXPECT_TRUE(panel.activeSelf()) << "the gauges stay until the pop-up";
    EXPECT_TRUE(distance.gameObject().activeSelf());
}

// The prompt needs both OutOfStamina and an active drink button. Each step lasts 20 frames, a
// third of a second, and the prompt and the drink button's pulse must come and go together, with
// the scale back at 1 afterwards.
TEST_F(GamePlayUITest, TheDrinkPromptShowsWhileAnExhaustedRunnerCanStillDrink) {
    drinkPrompt.SetActive(false);
    MakeHud();
    PlayerCredentialsClass& pc = character.playerCredentials;
    struct Step {
        const char* what;
        bool exhausted;
        bool drinkButton;
        bool prompt;
    };
    const Step steps[] = {
        {"running", false, true, false},          {"exhausted with a bottle", true, true, true},
        {"still slowing down", true, true, true}, {"revived by the bottle", false, true, false},
        {"exhausted again", true, true, true},    {"the last bottle drunk elsewhere", true, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pc.OutOfStamina = step.exhausted;
        pc.Stamina = step.exhausted ? 0.0f : 30.0f;
        // The active button is what tells the HUD that a drink is left. The character's bottle
        // counts stay at 2 and 1 throughout, so hiding the button alone has to end the prompt.
        drinkStamina.gameObject().SetActive(step.drinkButton);
        Frames(20);
        EXPECT_EQ(drinkPrompt.activeSelf(), step.prompt);
        const float scale = drinkStamina.transform().localScale().x;
        if (step.prompt) {
            EXPECT_GT(scale, 1.0f) << "the drink button pulses";
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
    }

    // The collapse ends it for good.
    drinkStamina.gameObject().SetActive(true);
    Frames(20);
    ASSERT_TRUE(drinkPrompt.activeSelf());
    collapse.Raise(5.0f);
    // The runner is still exhausted, so these frames give the HUD the chance to show the prompt
    // again, which it must not take.
    Frames(20);
    EXPECT_FALSE(drinkPrompt.activeSelf());
}

TEST_F(GamePlayUITest, TheDrinkPromptWaitsForTheGamePlayState) {
    drinkPrompt.SetActive(false);
    MakeHud();
    // Exhaustion alone is not enough: the menu state holds the prompt back, and the same flag then
    // shows it on the first gameplay frame.
    character.playerCredentials.OutOfStamina = true;
    state.SetMainMenuState();
    Frames(5);
    EXPECT_FALSE(drinkPrompt.activeSelf());
    state.SetGamePlayState();
    Frames(1);
    EXPECT_TRUE(drinkPrompt.activeSelf());
}

}  // namespace
}  // namespace hh
