// The first-launch lessons on a small gameplay scene with the real run starter, jump input and
// turn-back button, over a real SQLite store: the run that starts by itself, the two freezes and what
// lifts them, the stored flag and the launches after it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/GameManager.h"
#include "flow/PlayerSelectionManager.h"
#include "flow/TutorialManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "run/InputManager.h"
#include "support/ChannelProbe.h"
#include "support/SpareInputChannels.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::ListenTo;

class TutorialManagerTest : public ::testing::Test {
  protected:
    TutorialManagerTest() {
        store = SqlitePreferenceStore::Open(folder / "prefs.db");
        keys.SetStore(store.get());
        character.GameKeys = &keys;
        character.playerCredentials.Energy = 3;
        engine.scenes.Register("GamePlay", [this](Scene& scene) { Build(scene); });
    }

    // One launch: the gameplay scene is built and its first frame stepped (the tutorial starts there).
    void Launch() {
        ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
        engine.StepFixed();
    }

    void Build(Scene& scene) {
        scene.BeginBatch();
        jumpHint = &Hidden(scene, "JumpTutorial");
        turnBackHint = &Hidden(scene, "TurnBackTutorial");
        jumpParent = &scene.CreateGameObject("JumpParent");
        play = &scene.CreateGameObject("Play").AddComponent<Button>();
        retry = &scene.CreateGameObject("Retry").AddComponent<Button>();
        retry->gameObject().SetActive(retryAuthoredActive);

        auto& starter = scene.CreateGameObject("PlayerSelection")
                            .AddComponent<PlayerSelectionManager>(PlayerSelectionManager::Links{
                                .getMeCurrentSelectedPlayerEvent = unheard.selectedObject,
                                .GameStartEvent = gameStart,
                                .Pre_GameStartEvent = preGameStart,
                                .PlayerHasEnergyEvent = unheard.hasEnergy,
                                .GetCurrentPlayerCredentialsEvent = current,
                                .PlayerSetPlayerEvent = unheard.setPlayer,
                                .PlayersContainer = unheard.players,
                                .updatePlayerCredentials_UI_Event = unheard.update,
                                .EnergyFillBarWithAnimation_UI_Event = unheard.energyBar,
                                .gameKeys = keys,
                                .soundData = unheard.sounds,
                                .gameState = state,
                            });
        starter.currentPlayerCredentials = &character;

        gameManager =
            &scene.CreateGameObject("GameManager")
                 .AddComponent<GameManager>(GameManager::Links{.CharcterTurnBackEvent = turnBack,
                                                               .gameState = state,
                                                               .GameOverEvent = gameOver,
                                                               .StopTurnBackTutorialEvent = stopTurnBack});

        GameObject& jumpObject = scene.CreateGameObject("JumpButton");
        auto& input = jumpObject.AddComponent<InputManager>(
            InputManager::Links{.CharacterJumpEvent = characterJump,
                                .JumpValue = jumpValue,
                                .PlayJumpAnimationEvent = spare.PlayJumpAnimationEvent,
                                .JumpButtonEvent = spare.JumpButtonEvent,
                                .StopJumpTutorialEvent = stopJump});
        jumpButton = &jumpObject.AddComponent<Button>();
        jumpButton->onPressed.AddListener(input, &InputManager::ButtonPressDown);
        jumpButton->onReleased.AddListener(input, &InputManager::ButtonPressUp);

        auto& t = scene.CreateGameObject("Tutorial")
                      .AddComponent<TutorialManager>(
                          TutorialManager::Links{.gameKeys = keys,
                                                 .CheckJumpTutorialEvent = checkJump,
                                                 .StopJumpTutorialEvent = stopJump,
                                                 .CheckTurnBackTutorialEvent = checkTurnBack,
                                                 .StopTurnBackTutorialEvent = stopTurnBack});
        t.JumpTutorial = *jumpHint;
        t.TurnBackJumpTutotial = *turnBackHint;
        t.JumpButton = jumpObject;
        t.JumpParent = *jumpParent;
        t.PlayButton = play;
        t.RetryButton = retry;
        t.playerSelectionManager = starter;
        tutorial = &t;
        scene.EndBatch();

        runStarts = &ListenTo(scene, preGameStart, "Pre");
        jumps = &ListenTo(scene, characterJump, "Jump");
    }

    static GameObject& Hidden(Scene& scene, const std::string& name) {
        GameObject& object = scene.CreateGameObject(name);
        object.SetActive(false);
        return object;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // The runner reaches the tutorial trigger.
    void EnterTrigger() { checkJump.Raise(); }
    void TapJump() {
        ASSERT_TRUE(jumpButton->Press());
        jumpButton->Release(true);
    }
    // The turn-back button's action.
    void TurnBack() { gameManager->CallCharcterTurnBackEvent(); }

    [[nodiscard]] static float TimeScale() { return Time::timeScale(); }
    [[nodiscard]] bool JumpButtonShown() const { return jumpButton->gameObject().activeSelf(); }
    [[nodiscard]] bool RetryShown() const { return retry->gameObject().activeSelf(); }

    // The jump lesson done, the turn-back hint not yet up.
    void ReachBetweenLessons() {
        EnterTrigger();
        TapJump();
        Frames(10);
    }
    // Through the jump lesson up to the turn-back hint (a fresh store).
    void ReachTurnBackHint() {
        Launch();
        EnterTrigger();
        TapJump();
        Frames(61);
        ASSERT_TRUE(turnBackHint->activeSelf());
    }

    testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store;
    GameKeysAsset keys;
    PlayerCredentialsAsset character;
    GameStatesAsset state;
    FloatValueAsset jumpValue;
    DelegateReturnPlayerCredentialsAsset current;
    DelegateEventAsset preGameStart, gameStart, turnBack, checkJump, stopJump, checkTurnBack, stopTurnBack;
    DelegateWithTimeEventAsset characterJump;
    bool retryAuthoredActive = true;

    DelegateWithTimeEventAsset gameOver;  // never raised here
    // The run starter's links this test does not watch: no character list, no sounds.
    struct {
        DelegateEventThatReturnObjectAsset selectedObject;
        DelegateReturnIntegerAsset hasEnergy;
        DelegateWithPlayerCredentialsAndObjectAsset setPlayer;
        PlayersContainerAsset players;
        DelegateWithPlayerCredentialsAsset update;
        DelegateWithTimeEventAsset energyBar;
        SoundDataAsset sounds;
    } unheard;
    testing::SpareInputChannels spare;  // the input's raises nobody here watches
    Engine engine;
    GameObject* jumpHint = nullptr;
    GameObject* turnBackHint = nullptr;
    GameObject* jumpParent = nullptr;
    Button* play = nullptr;
    Button* retry = nullptr;
    Button* jumpButton = nullptr;
    GameManager* gameManager = nullptr;
    TutorialManager* tutorial = nullptr;
    testing::ProbeOf<DelegateEventAsset>* runStarts = nullptr;
    testing::ProbeOf<DelegateWithTimeEventAsset>* jumps = nullptr;
};

TEST_F(TutorialManagerTest, AFreshStoreStartsTheRunWithoutPlayAndHidesRetryAndTheJumpControls) {
    Launch();
    EXPECT_EQ(runStarts->count(), 1u);
    EXPECT_FALSE(play->interactable);  // the run took the Play button, as a press would
    EXPECT_EQ(state.gamestate, GameState::GamePlay);
    EXPECT_FALSE(RetryShown());
    EXPECT_FALSE(JumpButtonShown());
    EXPECT_FALSE(jumpParent->activeSelf());
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    // The run's delayed start goes ahead in game time.
    Frames(40);
    EXPECT_EQ(keys.GetStartGamePlayCount(), 1);
}

TEST_F(TutorialManagerTest, WithTheFlagSetNothingOfTheTutorialHappens) {
    keys.SetTutorial(1);
    retryAuthoredActive = false;
    Launch();
    EXPECT_EQ(runStarts->count(), 0u);
    EXPECT_TRUE(play->interactable);
    EXPECT_TRUE(RetryShown());
    EXPECT_TRUE(JumpButtonShown());
    EXPECT_TRUE(jumpParent->activeSelf());

    EnterTrigger();
    checkTurnBack.Raise();
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_FALSE(turnBackHint->activeSelf());
    EXPECT_TRUE(JumpButtonShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TutorialManagerTest, TheJumpHintHoldsTheGameUntilTheJumpIsLetGo) {
    Launch();
    EnterTrigger();
    EXPECT_TRUE(jumpHint->activeSelf());
    EXPECT_TRUE(JumpButtonShown());
    EXPECT_EQ(TimeScale(), 0.0f);

    // Waiting skips nothing, not even with the jump held down: the hold's own quarter-second release
    // counts game time, which stands still.
    Frames(600);
    ASSERT_TRUE(jumpButton->Press());
    Frames(600);
    EXPECT_TRUE(jumpHint->activeSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(turnBackHint->activeSelf());
    EXPECT_FALSE(tutorial->jump);

    jumpButton->Release(true);
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_TRUE(tutorial->jump);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(jumps->calls.size(), 2u);  // the press and the release still reached the runner
}

TEST_F(TutorialManagerTest, OneSecondOfGameTimeAfterTheJumpTheTurnBackHintFreezesAgain) {
    Launch();
    EnterTrigger();
    Frames(30);  // frozen frames count for nothing
    TapJump();
    Frames(55);
    EXPECT_FALSE(turnBackHint->activeSelf());
    EXPECT_FALSE(jumpParent->activeSelf());
    EXPECT_TRUE(JumpButtonShown());
    Frames(6);
    EXPECT_TRUE(turnBackHint->activeSelf());
    EXPECT_TRUE(tutorial->preTurnback);
    EXPECT_FALSE(JumpButtonShown());
    EXPECT_TRUE(jumpParent->activeSelf());
    EXPECT_EQ(TimeScale(), 0.0f);

    // Only turn back lifts this one.
    Frames(600);
    EXPECT_TRUE(turnBackHint->activeSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(keys.GetTutorial(), 0);
}

TEST_F(TutorialManagerTest, AJumpHeldWhenTheTurnBackHintHidesTheButtonDoesNotLiftTheFreeze) {
    Launch();
    EnterTrigger();
    TapJump();
    Frames(55);
    ASSERT_TRUE(jumpButton->Press());  // held through the hint's arrival; it lets go when hidden
    Frames(6);
    ASSERT_TRUE(turnBackHint->activeSelf());
    EXPECT_FALSE(jumpButton->isPressed());
    EXPECT_EQ(jumps->calls.size(), 4u);  // that release reached the jump input
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(TutorialManagerTest, ATurnBackHintAskedForDuringTheJumpHintOutlastsTheJump) {
    Launch();
    EnterTrigger();
    checkTurnBack.Raise();  // a scene trigger may ask for the turn-back lesson at any time
    EXPECT_TRUE(turnBackHint->activeSelf());
    EXPECT_FALSE(JumpButtonShown());
    jumpButton->gameObject().SetActive(true);
    TapJump();
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    Frames(120);
    EXPECT_TRUE(turnBackHint->activeSelf());
    TurnBack();
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TutorialManagerTest, TurningBackAtTheHintStoresTheFlagAndLiftsTheFreeze) {
    ReachTurnBackHint();
    TurnBack();
    EXPECT_FALSE(turnBackHint->activeSelf());
    EXPECT_EQ(keys.GetTutorial(), 1);
    EXPECT_TRUE(tutorial->turnback);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(JumpButtonShown());
    EXPECT_TRUE(jumpParent->activeSelf());

    // The next launch on the same store starts at the menu with the retry button.
    retryAuthoredActive = false;
    Launch();
    EXPECT_EQ(runStarts->count(), 0u);
    EXPECT_TRUE(RetryShown());
}

TEST_F(TutorialManagerTest, TurningBackBeforeTheTurnBackHintStillFinishesTheTutorial) {
    struct Case {
        const char* when;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"before the trigger", [] {}},
        {"at the jump hint", [this] { EnterTrigger(); }},
        {"between the lessons", [this] { ReachBetweenLessons(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(store->DeleteAll());
        Launch();
        c.before();
        TurnBack();
        EXPECT_EQ(keys.GetTutorial(), 1);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_TRUE(JumpButtonShown());

        // The lessons that were still to come never freeze the game again.
        EnterTrigger();
        if (jumpHint->activeSelf()) TapJump();
        Frames(120);
        EXPECT_FALSE(turnBackHint->activeSelf());
        EXPECT_EQ(TimeScale(), 1.0f);
    }
}

TEST_F(TutorialManagerTest, EnteringTheTriggerAgainAfterTheJumpLessonDoesNothing) {
    Launch();
    EnterTrigger();
    TapJump();
    Frames(10);
    EnterTrigger();  // between the lessons
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0f);

    Frames(60);
    ASSERT_TRUE(turnBackHint->activeSelf());
    TurnBack();
    EnterTrigger();  // after the tutorial
    EXPECT_FALSE(jumpHint->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TutorialManagerTest, AFreezeLeftOverFromBeforeASceneReloadIsLifted) {
    Launch();
    EnterTrigger();
    ASSERT_EQ(TimeScale(), 0.0f);
    ASSERT_TRUE(engine.scenes.LoadScene("GamePlay"));
    Frames(2);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TutorialManagerTest, ActionsOutsideAHintLeaveAPausedGameAlone) {
    // Something else (a pause) stopped game time; only a hint's own freeze is the tutorial's to lift.
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        keys.SetTutorial(flag);
        Launch();
        Time::SetTimeScale(0.0f);
        jumpButton->gameObject().SetActive(true);
        TapJump();
        EXPECT_EQ(TimeScale(), 0.0f);
        if (flag == 1) {
            TurnBack();
            EXPECT_EQ(TimeScale(), 0.0f);
        }
    }
}

}  // namespace
}  // namespace hh
