// The pause: game time held at 0 while paused and the scale it found given back on resume (a freeze set
// by someone else stays a freeze); only a run pauses; focus loss and minimising pause only with the
// player's setting on; quitting leaves through one reload and frees game time with the scene.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameStatesAsset.h"
#include "flow/PauseManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "run/InputManager.h"
#include "support/SpareInputChannels.h"

namespace hh {
namespace {

// Another component setting the time scale during its frame, as the tutorial does.
class ScaleSetter : public Component {
  public:
    std::optional<float> setTo;
    void Update() override {
        if (setTo) Time::SetTimeScale(*setTo);
        setTo.reset();
    }
};

class PauseManagerTest : public ::testing::Test {
  protected:
    PauseManagerTest() {
        keys.SetStore(&store);
        state.SetGamePlayState();
        engine.scenes.Register("GamePlay", [](Scene& s) { s.CreateGameObject("FreshMenu"); });
        dialogue = &scene.CreateGameObject("PauseDialogue");
        dialogue->SetActive(false);
        GameObject& object = scene.CreateGameObject("PauseManager");
        pause = &object.AddComponent<PauseManager>(PauseManager::Links{.gameState = state, .gameKeys = keys});
        pause->PauseDialogue = dialogue;
        pause->inputManager = &object.AddComponent<InputManager>(inputChannels.Links());
        setter = &object.AddComponent<ScaleSetter>();
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    [[nodiscard]] bool Paused() const { return pause->IsPaused() && dialogue->activeSelf(); }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    GameStatesAsset state;
    testing::SpareInputChannels inputChannels;
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    Scene& scene = engine.scenes.CreateEmptyActive("GamePlay");
    GameObject* dialogue = nullptr;
    PauseManager* pause = nullptr;
    ScaleSetter* setter = nullptr;
};

TEST_F(PauseManagerTest, APauseHoldsGameTimeAndResumeGivesBackTheScaleItFound) {
    struct Case {
        const char* name;
        float found;
    };
    for (const Case& c : {Case{"normal", 1.0f}, Case{"slow", 0.5f}, Case{"a tutorial freeze", 0.0f}}) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.found);
        Frame();
        pause->Pause();
        EXPECT_TRUE(Paused());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const double before = Time::timeAsDouble();
        Frame(30);
        EXPECT_EQ(Time::timeAsDouble(), before) << "no game time passes";
        pause->Pause();  // a second press changes nothing
        pause->Resume();
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_FALSE(dialogue->activeSelf());
        EXPECT_EQ(Time::timeScale(), c.found);
        pause->Resume();
        EXPECT_EQ(Time::timeScale(), c.found);
    }
}

TEST_F(PauseManagerTest, AScaleSetByAnotherDuringThePauseWaitsForTheResume) {
    Time::SetTimeScale(0.0f);  // a hint holds the game
    Frame();
    pause->Pause();
    Frame();
    setter->setTo = 1.0f;  // the hint lifts its freeze while the pause shows
    Frame();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause still holds the game";
    Frame();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    pause->Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the hint's wish, not the freeze found at the pause";
}

TEST_F(PauseManagerTest, OnlyARunCanBePaused) {
    for (const GameState s : {GameState::MainMenu, GameState::LevelComplete, GameState::GameOver}) {
        state.gamestate = s;
        pause->Pause();
        EXPECT_FALSE(pause->IsPaused()) << static_cast<int>(s);
        EXPECT_FALSE(dialogue->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(PauseManagerTest, FocusLossAndMinimisingPauseOnlyWhileTheSettingIsOn) {
    struct Case {
        std::optional<int32_t> stored;  // nothing: never set, which counts as on
        InputEventType away;
        InputEventType back;
        bool pauses;
    };
    const std::vector<Case> cases{
        {std::nullopt, InputEventType::FocusLost, InputEventType::FocusGained, true},
        {1, InputEventType::FocusLost, InputEventType::FocusGained, true},
        {1, InputEventType::Minimised, InputEventType::Restored, true},
        {0, InputEventType::FocusLost, InputEventType::FocusGained, false},
        {0, InputEventType::Minimised, InputEventType::Restored, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "none")
                                          << ", event " << static_cast<int>(c.away));
        store.DeleteAll();
        if (c.stored) keys.SetSettingAutoPause(*c.stored);
        script.Push(InputEvent::Of(c.away));
        Frame();
        EXPECT_EQ(Paused(), c.pauses);
        script.Push(InputEvent::Of(c.back));
        Frame();
        EXPECT_EQ(Paused(), c.pauses) << "coming back does not resume by itself";
        EXPECT_EQ(Time::timeScale(), c.pauses ? 0.0f : 1.0f);
        pause->Resume();
    }
    // Switched off, focus loss does nothing even with the setting on.
    keys.SetSettingAutoPause(1);
    pause->pauseOnFocusLoss = false;
    script.Push(InputEvent::Of(InputEventType::FocusLost));
    Frame();
    EXPECT_FALSE(pause->IsPaused());
}

TEST_F(PauseManagerTest, QuitReloadsOnceAndGameTimeComesBackWithTheNewScene) {
    auto replaced = [&] { return engine.scenes.active()->Find("FreshMenu") != nullptr; };
    pause->QuitToMenu();
    Frame(engine.scenes.asyncLoadFrames + 1);
    EXPECT_FALSE(replaced()) << "only a pause can be quit";

    pause->Pause();
    pause->QuitToMenu();
    int frames = 0;
    while (!replaced() && frames < 10) {
        pause->Resume();      // refused: the run is being left
        pause->QuitToMenu();  // pressed again: the load under way is not started over
        EXPECT_TRUE(pause->IsPaused());
        EXPECT_EQ(Time::timeScale(), 0.0f) << "the abandoned run stays stopped";
        Frame();
        ++frames;
    }
    EXPECT_TRUE(replaced());
    EXPECT_EQ(frames, engine.scenes.asyncLoadFrames);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hh
