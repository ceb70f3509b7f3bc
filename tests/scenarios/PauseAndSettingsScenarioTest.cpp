// Pause and settings through the real scenes, headless, with a real SQLite store, pressed through the
// real buttons and keys: a paused run stands still (the runner, the gauges, the energy timer, game
// time) and takes no input, and goes on after Resume exactly as if it had never stopped; a freeze set
// by someone else stays after Resume; losing focus pauses only with the setting on; Quit to menu leaves
// the run and its coins; the settings are stored, survive a restart, mute every sound and stop the
// vibrator.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/My_Vibration.h"
#include "flow/CharacterEnergyHandler.h"
#include "flow/PauseManager.h"
#include "menu/SettingsManager.h"
#include "platform/device/Random.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/time/Time.h"
#include "support/ChannelProbe.h"
#include "support/HeadlessGame.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;
constexpr int kFps = HeadlessGame::kFps;
constexpr uint32_t kSeed = 20240611;

PlayerCredentialsAsset& First(HeadlessGame& game) {
    return *game.assets.single<PlayersContainerAsset>().players.front();
}

CharacterEnergyHandler* EnergyHandlerOf(HeadlessGame& game, const PlayerCredentialsAsset& character) {
    for (CharacterEnergyHandler* handler : game.scene().FindObjectsOfType<CharacterEnergyHandler>()) {
        if (&handler->links.playerCredentials == &character) return handler;
    }
    return nullptr;
}

// What can be seen of a run at one frame.
struct RunSample {
    glm::vec3 position{0.0f};
    float stamina = 0.0f;
    int carried = 0;
    double energyTimeLeft = 0.0;
    double gameTime = 0.0;
    std::string distance;
    bool operator==(const RunSample&) const = default;
};

RunSample Sample(HeadlessGame& game) {
    RunSample s;
    GameObject* runner = game.Runner();
    if (runner != nullptr) {
        s.position = runner->transform().position();
        s.carried = runner->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength();
    }
    s.stamina = First(game).playerCredentials.Stamina;
    if (CharacterEnergyHandler* handler = EnergyHandlerOf(game, First(game)))
        s.energyTimeLeft = handler->timeLeft;
    s.gameTime = Time::timeAsDouble();
    s.distance = game.Text("Distance");
    return s;
}

class PauseAndSettingsScenario : public ::testing::Test {
  protected:
    void SetUp() override { Random::Shared().Seed(kSeed); }
    void TearDown() override {
        My_Vibration::SetVibrator(nullptr);
        My_Vibration::SetEnabled(true);
    }

    // From the menu into a run that has been going for `seconds`.
    static void IntoRun(HeadlessGame& game, float seconds) {
        game.ToMenu();
        ASSERT_TRUE(game.Tap("PlayButton"));
        game.Step(static_cast<int>(seconds * kFps));
        ASSERT_NE(game.Runner(), nullptr);
        ASSERT_NE(game.FindActive("GamePlayDialogue"), nullptr) << "the run is under way";
    }

    testing::ScopedWallClock wallClock{638396640000000000};  // 1 Jan 2024
    testing::TempFolder folder;
};

TEST_F(PauseAndSettingsScenario, APausedRunStandsStillAndTakesNoInput) {
    HeadlessGame game(folder.Path());
    IntoRun(game, 3.0f);
    auto& jumps = testing::ListenTo(game.scene(), GameChannels::Of(game.assets).JumpButtonEvent);
    auto& turns = testing::ListenTo(game.scene(), GameChannels::Of(game.assets).CharcterTurnBackEvent);

    ASSERT_TRUE(game.Tap("PauseButton"));
    EXPECT_NE(game.FindActive("PauseDialogue"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    game.Step();  // the press's own frame still ran at full speed
    const RunSample paused = Sample(game);
    EXPECT_GT(paused.energyTimeLeft, 0.0) << "the refill timer is counting";

    game.Step(60);
    EXPECT_EQ(Sample(game), paused) << "nothing moves, the gauges and the energy timer stand still";
    EXPECT_EQ(Time::deltaTime(), 0.0f);

    // The run's keys and buttons under the panel do nothing.
    game.PressKey(Key::Space);
    game.PressKey(Key::Backspace);
    game.PressPad(PadButton::A);
    ASSERT_TRUE(game.Tap("JumpButton"));
    ASSERT_TRUE(game.Tap("TurnBackButton"));
    game.Step(30);
    EXPECT_EQ(jumps.count(), 0u);
    EXPECT_EQ(turns.count(), 0u);
    EXPECT_EQ(Sample(game), paused);

    // Esc resumes, and the run goes on.
    game.PressKey(Key::Escape);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("PauseDialogue"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    game.Step(30);
    EXPECT_GT(Sample(game).position.z, paused.position.z + 1.0f);
    EXPECT_LT(Sample(game).energyTimeLeft, paused.energyTimeLeft);

    // The controller's Start pauses and resumes too.
    game.PressPad(PadButton::Start);
    EXPECT_TRUE(game.Find<PauseManager>()->IsPaused());
    game.PressPad(PadButton::Start);
    EXPECT_FALSE(game.Find<PauseManager>()->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The same seeded run twice, once with a long pause in the middle: frame for frame of game time, the
// runner, its stamina and pile, the energy timer and the game clock are the same.
TEST_F(PauseAndSettingsScenario, ResumeGoesOnExactlyWhereTheRunStopped) {
    constexpr size_t kMovingFrames = 6 * kFps;
    constexpr size_t kPauseAt = 2 * kFps;
    auto play = [&](const std::filesystem::path& data, bool pauseOnce, int* frozenFrames) {
        Random::Shared().Seed(kSeed);
        HeadlessGame game(data);
        game.ToMenu();
        EXPECT_TRUE(game.Tap("PlayButton"));
        std::vector<RunSample> samples;
        bool pausedOnce = false;
        auto frame = [&] {
            game.Step();
            if (Time::deltaTime() > 0.0f) {
                samples.push_back(Sample(game));
            } else {
                ++*frozenFrames;
            }
        };
        while (samples.size() < kMovingFrames) {
            if (pauseOnce && !pausedOnce && samples.size() == kPauseAt) {
                pausedOnce = true;
                game.script->PressKey(Key::Escape);
                frame();
                game.script->ReleaseKey(Key::Escape);
                frame();
                EXPECT_TRUE(game.Find<PauseManager>()->IsPaused());
                for (int i = 0; i < 90; ++i) frame();
                game.script->PressKey(Key::Escape);
                frame();
                game.script->ReleaseKey(Key::Escape);
                frame();
                EXPECT_FALSE(game.Find<PauseManager>()->IsPaused());
            }
            frame();
        }
        return samples;
    };
    testing::TempFolder otherFolder;
    int frozenStraight = 0;
    int frozenPaused = 0;
    const std::vector<RunSample> straight = play(folder.Path(), false, &frozenStraight);
    const std::vector<RunSample> paused = play(otherFolder.Path(), true, &frozenPaused);
    EXPECT_EQ(frozenStraight, 0);
    EXPECT_GE(frozenPaused, 90);
    ASSERT_EQ(straight.size(), paused.size());
    EXPECT_GT(straight.back().position.z, straight[kPauseAt].position.z + 5.0f) << "the run went on";
    for (size_t i = 0; i < straight.size(); ++i) {
        ASSERT_EQ(straight[i], paused[i])
            << "moving frame " << i << ": z " << straight[i].position.z << " vs " << paused[i].position.z;
    }
}

TEST_F(PauseAndSettingsScenario, AFreezeSetBySomeoneElseStaysAFreezeAfterResume) {
    HeadlessGame game(folder.Path());
    IntoRun(game, 2.0f);
    Time::SetTimeScale(0.0f);  // as the tutorial holds the game while its hint shows
    game.Step(2);
    const RunSample frozen = Sample(game);
    ASSERT_TRUE(game.Tap("PauseButton"));
    ASSERT_TRUE(game.Tap("ResumeButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("PauseDialogue"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    game.Step(30);
    EXPECT_EQ(Sample(game), frozen);
    Time::SetTimeScale(1.0f);  // the hint is done
    game.Step(30);
    EXPECT_GT(Sample(game).position.z, frozen.position.z);
}

TEST_F(PauseAndSettingsScenario, LosingFocusPausesOnlyWhileTheSettingIsOn) {
    {
        HeadlessGame game(folder.Path());
        IntoRun(game, 1.0f);
        for (const auto& [away, back] : {std::pair{InputEventType::FocusLost, InputEventType::FocusGained},
                                         std::pair{InputEventType::Minimised, InputEventType::Restored}}) {
            game.script->Push(InputEvent::Of(away));
            game.Step();
            EXPECT_NE(game.FindActive("PauseDialogue"), nullptr);
            EXPECT_EQ(Time::timeScale(), 0.0f);
            game.script->Push(InputEvent::Of(back));
            game.Step(10);
            EXPECT_NE(game.FindActive("PauseDialogue"), nullptr) << "the player resumes, not the window";
            ASSERT_TRUE(game.Tap("ResumeButton"));
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
    }
    // The player switches it off in the menu's settings.
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("SettingsButton"));
    ASSERT_TRUE(game.Tap("AutoPauseToggle"));
    EXPECT_EQ(game.Find<SettingsManager>()->AutoPauseToggle.stateText.get()->text, "OFF");
    EXPECT_EQ(game.store->GetInt("SettingAutoPause", -1), 0);
    ASSERT_TRUE(game.Tap("CloseButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("SettingsDialogue"), nullptr);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(kFps);
    for (const InputEventType away : {InputEventType::FocusLost, InputEventType::Minimised}) {
        const float z = game.Runner()->transform().position().z;
        game.script->Push(InputEvent::Of(away));
        game.Step(10);
        EXPECT_EQ(game.FindActive("PauseDialogue"), nullptr);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_GT(game.Runner()->transform().position().z, z) << "the run goes on";
    }
}

TEST_F(PauseAndSettingsScenario, QuitToMenuLeavesTheRunAndTheCoinsOnTheRunnersBack) {
    HeadlessGame game(folder.Path());
    IntoRun(game, 3.0f);
    ASSERT_GT(game.Runner()->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength(), 0);
    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step();
    const RunSample paused = Sample(game);
    ASSERT_TRUE(game.Tap("QuitButton"));
    EXPECT_EQ(Sample(game).position, paused.position) << "the abandoned run does not go on while it loads";

    ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, kFps), 0);
    game.Step(2);
    EXPECT_TRUE(game.assets.single<GameStatesAsset>().IsMainMenuState());
    EXPECT_EQ(game.Runner(), nullptr);
    EXPECT_EQ(game.FindActive("PauseDialogue"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(game.keys().GetCoins(), "0") << "nothing was banked";
    EXPECT_EQ(game.Text("EnergyText"), "2/3") << "the run's energy is spent";
    // And the next run plays.
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(kFps);
    EXPECT_NE(game.FindActive("GamePlayDialogue"), nullptr);
}

TEST_F(PauseAndSettingsScenario, TheSettingsPanelTakesTheKeysWhileItShows) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("SettingsButton"));
    ASSERT_NE(game.FindActive("SettingsDialogue"), nullptr);
    game.PressKey(Key::Enter);  // Play, under the panel
    game.PressKey(Key::Right);
    game.Step(kFps);
    EXPECT_TRUE(game.assets.single<GameStatesAsset>().IsMainMenuState());
    EXPECT_EQ(game.Runner(), nullptr);
    game.PressKey(Key::Escape);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("SettingsDialogue"), nullptr);
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.PressPad(PadButton::B);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("SettingsDialogue"), nullptr);
    // The gear goes with the menu during a run.
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(kFps);
    EXPECT_EQ(game.FindActive("SettingsButton"), nullptr);
}

TEST_F(PauseAndSettingsScenario, TheSettingsAreStoredAndSurviveARestart) {
    {
        HeadlessGame game(folder.Path());
        game.ToMenu();
        ASSERT_TRUE(game.Tap("SettingsButton"));
        for (const char* toggle : {"SoundToggle", "VibrationToggle", "AutoPauseToggle"})
            ASSERT_TRUE(game.Tap(toggle)) << toggle;
        ASSERT_TRUE(game.Tap("CloseButton"));
    }
    // A second launch on the same data folder: a new store, assets and engine.
    auto backend = std::make_unique<testing::RecordingAudioBackend>();
    HeadlessGame game(folder.Path(), {.audio = std::move(backend)});
    for (const char* key : {"SettingSound", "SettingVibration", "SettingAutoPause"})
        EXPECT_EQ(game.store->GetInt(key, -1), 0) << key;
    game.ToMenu();
    EXPECT_TRUE(game.audio->muted());
    EXPECT_FALSE(My_Vibration::enabled());
    ASSERT_TRUE(game.Tap("SettingsButton"));
    const auto& settings = *game.Find<SettingsManager>();
    for (const SettingsManager::Toggle* t :
         {&settings.SoundToggle, &settings.VibrationToggle, &settings.AutoPauseToggle})
        EXPECT_EQ(t->stateText.get()->text, "OFF");
    ASSERT_TRUE(game.Tap("SoundToggle"));
    EXPECT_FALSE(game.audio->muted()) << "at once";
    EXPECT_EQ(game.store->GetInt("SettingSound", -1), 1);
    // The other keys keep their formats.
    EXPECT_EQ(game.keys().GetCoins(), "0");
    EXPECT_TRUE(game.keys().GameVersionHasKey(1));
}

// Sounds and pulses as the device gets them: a run with both on, then the menu's settings switch both
// off and the next run is silent and still, though it plays its sounds and picks up its coins.
TEST_F(PauseAndSettingsScenario, SoundOffMutesEverySourceAndVibrationOffStopsThePulses) {
    RecordingVibrator vibrator;
    My_Vibration::SetVibrator(&vibrator);
    auto owned = std::make_unique<testing::RecordingAudioBackend>(32);
    testing::RecordingAudioBackend& device = *owned;
    HeadlessGame game(folder.Path(), {.audio = std::move(owned)});
    IntoRun(game, 3.0f);
    // Far enough for the pulse of the tenth coin.
    const auto carried = [&] {
        return game.Runner()->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength();
    };
    ASSERT_GT(game.StepUntil([&] { return carried() >= 10; }, 30 * kFps), 0);
    EXPECT_EQ(std::count(vibrator.Calls().begin(), vibrator.Calls().end(), 7), carried() / 10)
        << "a pulse every tenth coin";
    ASSERT_FALSE(device.started().empty());
    // Cues start heard; music starts silent and fades in.
    for (const auto& s : device.started()) {
        if (!s.kept) {
            EXPECT_GT(s.volume, 0.0f) << s.clip;
        }
    }
    ASSERT_GE(game.audio->musicVoice(), 0);
    EXPECT_GT(device.volume(game.audio->musicVoice()), 0.0f) << "the run's music, faded in";

    ASSERT_TRUE(game.Tap("PauseButton"));
    ASSERT_TRUE(game.Tap("QuitButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("SettingsButton") != nullptr; }, kFps), 0);
    ASSERT_TRUE(game.Tap("SettingsButton"));
    // A click plays while the panel is up; muting silences it at once.
    ASSERT_TRUE(game.Tap("SoundToggle"));
    ASSERT_TRUE(game.Tap("VibrationToggle"));
    ASSERT_TRUE(game.Tap("CloseButton"));
    vibrator.Clear();
    const size_t before = device.started().size();

    ASSERT_TRUE(game.Tap("NextButton"));  // the carousel's click
    ASSERT_TRUE(game.Tap("PreviousButton"));
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(3 * kFps);
    ASSERT_GT(game.StepUntil([&] { return carried() >= 10; }, 30 * kFps), 0);
    EXPECT_TRUE(vibrator.Calls().empty());
    ASSERT_GT(device.started().size(), before) << "the game still plays its sounds";
    for (size_t i = before; i < device.started().size(); ++i)
        EXPECT_EQ(device.started()[i].volume, 0.0f) << device.started()[i].clip;
    for (int voice = 0; voice < device.voiceCount(); ++voice) {
        if (device.IsPlaying(voice)) {
            EXPECT_EQ(device.volume(voice), 0.0f) << voice;
        }
    }
}

}  // namespace
}  // namespace hh
