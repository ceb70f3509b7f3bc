// The game's loop from its start scene, headless, through the real scenes and a real SQLite store,
// pressed through the real buttons as a finger would: the loading screen opens the main menu; Play
// spends one energy and starts the run 0.6 s later; a completed run banks exactly its pile, the counter
// follows 1.5 s after the home line and the completion pop-up shows the figures; Retry brings the menu
// back with the new wallet; a failed run shows its pop-up 5 s after the standstill and banks nothing;
// without energy Play only shows the tooltip; the refill gives one unit per 360 s of game time, also
// across a restart of the game with the wall clock moved on; a clock set back passes no time and a year
// away brings exactly one unit.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayerCredentialsClass.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/CharacterEnergyHandler.h"
#include "flow/PlayerSelectionManager.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "presentation/PlayButtonLook.h"
#include "run/CharacterCollectableHandler.h"
#include "support/ChannelProbe.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kFps = 60;

// One launch of the game on a data folder (see HeadlessGame), with the few questions these tests ask.
class Launch : public testing::HeadlessGame {
  public:
    explicit Launch(const std::filesystem::path& folder, int32_t tutorialDone = 1)
        : HeadlessGame(folder, Options(tutorialDone)) {}

    GameStatesAsset& state() { return assets.single<GameStatesAsset>(); }
    PlayerCredentialsAsset& first() { return *assets.single<PlayersContainerAsset>().players.front(); }

  private:
    static testing::HeadlessGameOptions Options(int32_t tutorialDone) {
        testing::HeadlessGameOptions options;
        options.tutorialDone = tutorialDone;
        return options;
    }
};

// The stats panel's figures of `c` as the menu must draw them, and the wallet, on the frame that is
// checked: nothing left as the placeholder the widgets are built with.
void ExpectMenuFilledIn(Launch& game, PlayerCredentialsAsset& c, const std::string& wallet) {
    auto percent = [](float min, float max, float v) {
        return std::to_string(static_cast<int>((v - min) / (max - min) * 100.0f)) + "%";
    };
    c.Reset();
    const PlayerCredentialsClass& run = c.playerCredentials;
    EXPECT_EQ(game.Text("CoinText"), wallet);
    EXPECT_EQ(game.Text("SpeedStatsText"), percent(c.MinMaxSpeed.x, c.MinMaxSpeed.y, run.TotalSpeed));
    EXPECT_EQ(game.Text("StaminaText"), percent(c.MinMaxStamina.x, c.MinMaxStamina.y, run.TotalStamina));
    EXPECT_EQ(game.Text("StrengthText"),
              percent(c.MinMaxStrengthOfHoldingCoins.x, c.MinMaxStrengthOfHoldingCoins.y,
                      static_cast<float>(run.TotalStrengthOfHoldingCoins)));
    EXPECT_EQ(game.Text("JumpSpeedText"),
              percent(c.MinMaxJumpSpeed.x, c.MinMaxJumpSpeed.y, run.TotalJumpSpeed));
    EXPECT_EQ(game.Text("SpeedUpgradePrice"), std::to_string(run.SpeedUpgradePrice));
    EXPECT_EQ(game.Text("StaminaUpgradePrice"), std::to_string(run.StaminaUpgradePrice));
    EXPECT_EQ(game.Text("StrengthUpgradePrice"), std::to_string(run.StrengthOfHoldingCoinUpgradePrice));
    EXPECT_EQ(game.Text("JumpUpgradePrice"), std::to_string(run.JumpPrice));
    EXPECT_EQ(game.Text("EnergyText"), std::to_string(run.Energy) + "/" + std::to_string(run.totalEnergy));
    for (const char* fill : {"SpeedFillImage", "StaminaFillImage", "StrengthFillImage", "JumpFillImage"}) {
        GameObject* object = game.FindActive(fill);
        ASSERT_NE(object, nullptr) << fill;
        EXPECT_LT(object->GetComponent<Image>()->fillAmount, 1.0f) << fill << " is not left full";
    }
}

class GameLoopScenario : public ::testing::Test {
  protected:
    void SetUp() override { Random::Shared().Seed(20240611); }

    testing::ScopedWallClock wallClock{638396640000000000};  // 1 Jan 2024
    testing::TempFolder folder;
};

TEST_F(GameLoopScenario, LoadingOpensTheMenuAndPlayStartsARunWithOneEnergySpent) {
    Launch game(folder.Path());
    EXPECT_EQ(game.scene().name(), "Loading");
    // The bar: a 1 s wait, a 1 s fill, then the gameplay scene.
    const int frames = game.StepUntil([&] { return game.scene().name() == "GamePlay"; }, 4 * kFps);
    EXPECT_NEAR(frames, 2 * kFps, 3);
    game.Step();
    EXPECT_TRUE(game.state().IsMainMenuState());
    EXPECT_EQ(game.Text("EnergyText"), "3/3");
    ASSERT_NE(game.FindActive("PlayButton"), nullptr);
    EXPECT_EQ(game.FindActive("GamePlayDialogue"), nullptr) << "no HUD in the menu";

    ASSERT_TRUE(game.Tap("PlayButton"));
    EXPECT_EQ(game.first().playerCredentials.Energy, 2);
    EXPECT_TRUE(game.state().IsGamePlayState());
    EXPECT_NE(game.Runner(), nullptr);
    EXPECT_EQ(game.Text("EnergyText"), "2/3") << "the menu shows the spent unit before it goes";
    // The run proper begins 0.6 s after Play: the HUD comes, the menu goes.
    const int start = game.StepUntil([&] { return game.FindActive("GamePlayDialogue") != nullptr; }, kFps);
    EXPECT_NEAR(start, 36, 3);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr);
    // Spending is stored at once, not only when the scene ends.
    EXPECT_NE(game.store->GetString("CharacterCredentialSaveData1", "").find("\"Energy\":2"),
              std::string::npos);
}

TEST_F(GameLoopScenario, ACompletedRunBanksItsPileAndRetryShowsTheMenuWithTheNewWallet) {
    Launch game(folder.Path());
    game.ToMenu();
    // Savings from earlier runs (the first start seeds an empty wallet), shown as a purchase would.
    game.keys().SetCoins("1299");
    GameChannels::Of(game.assets).CallToUpdateCoinsEvent.Raise(0.0f, false);
    game.Step(2);
    ASSERT_EQ(game.Text("CoinText"), "1.2 K");
    // A stronger character, so that it comes home with its pile whatever the course.
    PlayerCredentialsAsset& c = game.first();
    c.OriginalStamina = c.MinMaxStamina.y;
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(3 * kFps);
    GameObject* runner = game.Runner();
    ASSERT_NE(runner, nullptr);
    const auto* pile = runner->GetComponent<CharacterCollectableHandler>();
    ASSERT_GT(pile->GetCollectablesLength(), 0) << "coins on the way out";
    ASSERT_TRUE(game.Tap("TurnBackButton"));
    EXPECT_EQ(game.FindActive("TurnBackButton"), nullptr) << "hidden once pressed";

    auto& completed = testing::ListenTo(game.scene(), GameChannels::Of(game.assets).LevelCompleteEvent);
    ASSERT_GT(game.StepUntil([&] { return completed.count() > 0; }, 60 * kFps), 0) << "home";
    const int32_t banked = pile->GetCollectablesLength();
    EXPECT_EQ(game.keys().GetCoins(), std::to_string(1299 + banked));
    EXPECT_EQ(game.Text("CoinText"), "1.2 K") << "the counter waits for the coins' flight";

    // The completion pop-up follows at once, with this run's figures; the counter 1.5 s after the line.
    const int popUp = game.StepUntil([&] { return game.FindActive("LevelCompletePopUp") != nullptr; }, kFps);
    EXPECT_EQ(popUp, 1);
    EXPECT_TRUE(game.state().IsLevelCompleteState());
    EXPECT_EQ(game.Text("Banked"), "+" + std::to_string(banked));
    const int counter = game.StepUntil([&] { return game.Text("CoinText") != "1.2 K"; }, 3 * kFps);
    EXPECT_NEAR(popUp + counter, 90, 2);
    EXPECT_EQ(game.FindActive("GamePlayDialogue"), nullptr) << "the HUD goes with the pop-up";

    // Retry: a fresh load of the gameplay scene, at the menu, with the new wallet.
    game.Step(2 * kFps);  // the card has grown in
    ASSERT_TRUE(game.Tap("RetryButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, kFps), 0);
    game.Step(2);
    EXPECT_TRUE(game.state().IsMainMenuState());
    EXPECT_EQ(game.Runner(), nullptr);
    EXPECT_EQ(game.keys().GetCoins(), std::to_string(1299 + banked));
    EXPECT_EQ(game.Text("EnergyText"), "2/3");
}

TEST_F(GameLoopScenario, AFailedRunShowsItsPopUpFiveSecondsAfterTheStandstillAndBanksNothing) {
    Launch game(folder.Path());
    game.ToMenu();
    game.keys().SetCoins("50");
    ASSERT_TRUE(game.Tap("PlayButton"));
    auto& failed = testing::ListenTo(game.scene(), GameChannels::Of(game.assets).GameOverEvent);
    ASSERT_GT(game.StepUntil([&] { return failed.count() > 0; }, 120 * kFps), 0) << "out of stamina";
    const int carried = game.Runner()->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength();

    const int popUp = game.StepUntil([&] { return game.FindActive("GameOverPopUp") != nullptr; }, 8 * kFps);
    EXPECT_NEAR(popUp, 5 * kFps, 2);
    EXPECT_TRUE(game.state().IsGameOverState());
    EXPECT_EQ(game.Text("Lost"), std::to_string(carried) + (carried == 1 ? " COIN LOST" : " COINS LOST"));
    EXPECT_EQ(game.keys().GetCoins(), "50");
    game.Step(kFps);
    ASSERT_TRUE(game.Tap("RetryButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, kFps), 0);
    EXPECT_EQ(game.keys().GetCoins(), "50");
}

TEST_F(GameLoopScenario, WithoutEnergyPlayOnlyShowsTheTooltip) {
    Launch game(folder.Path());
    game.ToMenu();
    const glm::vec4 lit = game.FindActive("PlayButton")->GetComponent<Image>()->color;
    game.first().playerCredentials.Energy = 0;
    game.Step();
    // It looks unavailable, and still answers a press with the tooltip.
    const glm::vec4 dark = game.FindActive("PlayButton")->GetComponent<Image>()->color;
    EXPECT_LT(dark.y, lit.y * 0.6f) << "no longer bright green";
    EXPECT_FALSE(game.FindActive("PlayButton")->GetComponent<PlayButtonLook>()->available());
    ASSERT_TRUE(game.Tap("PlayButton"));
    EXPECT_NE(game.FindActive("ToolTipEnergyNotAvailable"), nullptr);
    EXPECT_TRUE(game.state().IsMainMenuState());
    EXPECT_EQ(game.Runner(), nullptr);
    game.Step(kFps);
    EXPECT_NE(game.FindActive("PlayButton"), nullptr) << "the menu stays";
    EXPECT_EQ(game.Runner(), nullptr);
    // The tooltip slides away and hides itself.
    game.Step(2 * kFps);
    EXPECT_EQ(game.FindActive("ToolTipEnergyNotAvailable"), nullptr);
}

TEST_F(GameLoopScenario, TheRefillGivesOneUnitPer360SecondsAndSurvivesARestart) {
    {
        Launch game(folder.Path());
        game.ToMenu();
        ASSERT_TRUE(game.Tap("PlayButton"));
        EXPECT_EQ(game.first().playerCredentials.Energy, 2);
        game.Step(100 * kFps);  // 100 s of the 360 pass in the run
        // Minimising the window pauses the game: the handlers store where their timers stand.
        game.script->Push(InputEvent::Of(InputEventType::Minimised));
        game.Step();
        EXPECT_NEAR(game.keys().GetCharacterEnergyTimeLeft(1), 260.0f, 0.5f);
        game.script->Push(InputEvent::Of(InputEventType::Restored));
        game.Step();
    }
    // The program is closed for 200 s of wall-clock time; 60 s of the unit are left.
    wallClock.clock.AdvanceSeconds(200);
    Launch game(folder.Path());
    game.ToMenu();
    EXPECT_EQ(game.first().playerCredentials.Energy, 2) << "not yet";
    game.Step(55 * kFps);
    EXPECT_EQ(game.first().playerCredentials.Energy, 2);
    EXPECT_GT(game.StepUntil([&] { return game.first().playerCredentials.Energy == 3; }, 10 * kFps), 0);
    EXPECT_EQ(game.Text("EnergyText"), "3/3");
}

// The wall clock set back between two launches (the player changed the device's clock): no time has
// passed, the unit under way keeps what it had left, and nothing the menu shows or the store keeps goes
// negative.
TEST_F(GameLoopScenario, AWallClockSetBackBetweenLaunchesPassesNoTime) {
    {
        Launch game(folder.Path());
        game.ToMenu();
        ASSERT_TRUE(game.Tap("PlayButton"));
        game.Step(100 * kFps);
        game.script->Push(InputEvent::Of(InputEventType::Minimised));
        game.Step();
        ASSERT_NEAR(game.keys().GetCharacterEnergyTimeLeft(1), 260.0f, 0.5f);
    }
    wallClock.clock.AdvanceSeconds(-400 * 24 * 3600);  // more than a year back
    Launch game(folder.Path());
    game.ToMenu();
    EXPECT_EQ(game.first().playerCredentials.Energy, 2);
    game.script->Push(InputEvent::Of(InputEventType::Minimised));
    game.Step();
    EXPECT_NEAR(game.keys().GetCharacterEnergyTimeLeft(1), 260.0f, 0.5f) << "no time passed, none was lost";
    game.script->Push(InputEvent::Of(InputEventType::Restored));
    game.Step();
    const std::string shown = game.Text("EnergyTimerText");
    EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
    // The unit comes after the 260 s it had left, not earlier and not later.
    game.Step(250 * kFps);
    EXPECT_EQ(game.first().playerCredentials.Energy, 2);
    EXPECT_GT(game.StepUntil([&] { return game.first().playerCredentials.Energy == 3; }, 20 * kFps), 0);
    EXPECT_GE(game.first().playerCredentials.Energy, 0);
}

// Closed for a while at 0/3: every 360 s that passed brings a unit, up to the total, and the rest of the
// period under way carries on; a year closed overflows nothing and fills the character.
TEST_F(GameLoopScenario, TimeClosedBringsAUnitForEveryPeriodThatPassed) {
    const auto playToEmpty = [&] {
        Launch game(folder.Path());
        game.ToMenu();
        game.first().playerCredentials.Energy = 1;
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_EQ(game.first().playerCredentials.Energy, 0);
        game.Step(10 * kFps);
    };
    playToEmpty();
    wallClock.clock.AdvanceSeconds(13 * 60);  // 10 s played + 780 s closed: two units and 70 s
    {
        Launch game(folder.Path());
        game.ToMenu();
        EXPECT_EQ(game.first().playerCredentials.Energy, 2);
        EXPECT_EQ(game.Text("EnergyText"), "2/3");
        EXPECT_NEAR(game.keys().GetCharacterEnergyTimeLeft(1), 290.0f, 0.5f);
        EXPECT_GT(game.StepUntil([&] { return game.first().playerCredentials.Energy == 3; }, 300 * kFps),
                  285 * kFps);
    }

    playToEmpty();
    wallClock.clock.AdvanceSeconds(int64_t{366} * 24 * 3600);
    Launch game(folder.Path());
    game.ToMenu();
    EXPECT_EQ(game.first().playerCredentials.Energy, 3);
    EXPECT_EQ(game.Text("EnergyText"), "3/3");
    EXPECT_NE(game.store->GetString("CharacterCredentialSaveData1", "").find("\"Energy\":3"),
              std::string::npos)
        << "the units are stored at once";
    EXPECT_FALSE(game.keys().HasKeyCharacterEnergyTimer(1)) << "full: no refill under way";
}

// A unit that falls due during a run is credited then, and the menu shows it when the run is over.
TEST_F(GameLoopScenario, AUnitDueDuringARunIsCreditedOnTimeAndShownOnReturn) {
    Launch game(folder.Path());
    game.ToMenu();
    game.first().playerCredentials.Energy = 1;
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_EQ(game.first().playerCredentials.Energy, 0);
    // The first unit was due 20 s into the run.
    game.keys().SetCharacterEnergyTimeLeft(1, 20.0f);
    game.keys().SetSettingAutoPause(0);
    game.script->Push(InputEvent::Of(InputEventType::FocusLost));
    game.Step();
    game.script->Push(InputEvent::Of(InputEventType::FocusGained));
    game.Step();
    ASSERT_TRUE(game.state().IsGamePlayState());
    const int due = game.StepUntil([&] { return game.first().playerCredentials.Energy == 1; }, 30 * kFps);
    EXPECT_NEAR(due, 20 * kFps, 3) << "credited when it fell due";
    EXPECT_NE(game.store->GetString("CharacterCredentialSaveData1", "").find("\"Energy\":1"),
              std::string::npos);
    // The runner never turns back, so the run ends in the failure overview; Retry goes to the menu.
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("GameOverPopUp") != nullptr; }, 120 * kFps), 0);
    game.Step(kFps);
    ASSERT_TRUE(game.Tap("RetryButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, kFps), 0);
    game.Step(2);
    EXPECT_EQ(game.Text("EnergyText"), "1/3");
}

TEST_F(GameLoopScenario, TheFirstLaunchTeachesTheJumpAndTheTurnBackAndLaterLaunchesStartAtTheMenu) {
    {
        Launch game(folder.Path(), /*tutorialDone=*/0);
        // From loading straight into the run: no frame of the gameplay scene draws the menu.
        ASSERT_GT(game.StepUntil([&] { return game.scene().name() == "GamePlay"; }, 4 * kFps), 0);
        EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr);
        EXPECT_EQ(game.FindActive("PlayButton"), nullptr);
        game.Step(2);
        // A run starts by itself: nobody pressed Play.
        EXPECT_TRUE(game.state().IsGamePlayState());
        ASSERT_NE(game.Runner(), nullptr);
        EXPECT_EQ(game.FindActive("JumpButton"), nullptr) << "the jump comes with its lesson";
        EXPECT_EQ(game.FindActive("TurnBackButton"), nullptr);

        // At the tutorial trigger the game holds with the jump hint, however long one waits.
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("JumpTutorial") != nullptr; }, 20 * kFps), 0);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const float heldAt = game.Runner()->transform().position().z;
        game.Step(10 * kFps);
        EXPECT_EQ(game.Runner()->transform().position().z, heldAt) << "nothing moves while the hint is up";
        EXPECT_NE(game.FindActive("JumpTutorial"), nullptr) << "waiting does not skip the lesson";

        // Holding and letting go of the jump button lifts it.
        GameObject* jump = game.FindActive("JumpButton");
        ASSERT_NE(jump, nullptr);
        ASSERT_TRUE(game.Tap("JumpButton"));
        game.Step();
        EXPECT_EQ(game.FindActive("JumpTutorial"), nullptr);
        EXPECT_EQ(Time::timeScale(), 1.0f);

        // A second of game time later: the turn-back hint, again holding the game, without the jump.
        const int hint =
            game.StepUntil([&] { return game.FindActive("TurnBackJumpTutotial") != nullptr; }, 3 * kFps);
        EXPECT_NEAR(hint, kFps, 3);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(game.FindActive("JumpButton"), nullptr);
        game.Step(5 * kFps);
        EXPECT_NE(game.FindActive("TurnBackJumpTutotial"), nullptr);
        ASSERT_TRUE(game.Tap("TurnBackButton"));
        EXPECT_EQ(game.FindActive("TurnBackJumpTutotial"), nullptr);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_NE(game.FindActive("JumpButton"), nullptr);
        EXPECT_NE(game.keys().GetTutorial(), 0) << "the lesson is stored as learnt";

        // The lesson's run cost nothing, but the refill timer runs.
        EXPECT_EQ(game.first().playerCredentials.Energy, game.first().playerCredentials.totalEnergy);
        EXPECT_TRUE(game.keys().HasKeyCharacterEnergyTimer(1));
    }
    // The next launch on the same data folder: the menu, and Play is what starts a run.
    Launch again(folder.Path(), /*tutorialDone=*/0);
    again.ToMenu();
    EXPECT_TRUE(again.state().IsMainMenuState());
    EXPECT_EQ(again.Runner(), nullptr);
    EXPECT_NE(again.FindActive("PlayButton"), nullptr);
}

TEST_F(GameLoopScenario, TheMenuComesBackOnTheCharacterLastPlayed) {
    {
        Launch game(folder.Path());
        game.ToMenu();
        game.keys().SetPlayerUnlock(2, 1);
        const auto& players = game.assets.single<PlayersContainerAsset>().players;
        auto* selection = game.Find<PlayerSelectionManager>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->getCurrentPlayerCredentials(), players[0])
            << "a first launch opens on the first";
        game.PressKey(Key::Right);
        ASSERT_EQ(selection->getCurrentPlayerCredentials(), players[1]);
        const std::string staminaOfSecond = game.Text("StaminaText");
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("PauseButton") != nullptr; }, 2 * kFps), 0);
        ASSERT_TRUE(game.Tap("PauseButton"));
        ASSERT_TRUE(game.Tap("QuitButton"));
        // Back at the menu through a fresh load of the scene: on the one just played, drawn as such.
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, 2 * kFps), 0);
        selection = game.Find<PlayerSelectionManager>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->getCurrentPlayerCredentials(), players[1]);
        EXPECT_EQ(game.Text("StaminaText"), staminaOfSecond);
        EXPECT_EQ(game.store->GetInt("LastPlayedCharacter", 0), 2);
    }
    // And the next launch, too; an Id no longer in the list falls back to the first.
    {
        Launch again(folder.Path());
        again.ToMenu();
        const auto& players = again.assets.single<PlayersContainerAsset>().players;
        EXPECT_EQ(again.Find<PlayerSelectionManager>()->getCurrentPlayerCredentials(), players[1]);
        again.keys().SetLastPlayedCharacter(99);
    }
    Launch third(folder.Path());
    third.ToMenu();
    const auto& players = third.assets.single<PlayersContainerAsset>().players;
    EXPECT_EQ(third.Find<PlayerSelectionManager>()->getCurrentPlayerCredentials(), players[0]);
}

TEST_F(GameLoopScenario, TheFirstMenuFrameAfterLoadingAfterQuitAndAfterRetryIsFilledIn) {
    {
        Launch game(folder.Path());
        game.keys().SetCoins("37");
        // The frame that switches to the gameplay scene is the first one drawn of it.
        ASSERT_GT(game.StepUntil([&] { return game.scene().name() == "GamePlay"; }, 4 * kFps), 0);
        ExpectMenuFilledIn(game, game.first(), "37");
        // A fresh load of the scene, as Retry and Quit make.
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("PauseButton") != nullptr; }, 2 * kFps), 0);
        game.Settle();  // the menu has slid away, so its Play below is the new scene's
        ASSERT_TRUE(game.Tap("PauseButton"));
        game.keys().SetCoins("1299");
        ASSERT_TRUE(game.Tap("QuitButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, 2 * kFps), 0);
        ExpectMenuFilledIn(game, game.first(), "1.2 K");
        // And after Retry on a run's pop-up.
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("TurnBackButton") != nullptr; }, 2 * kFps), 0);
        game.Step(kFps);
        ASSERT_TRUE(game.Tap("TurnBackButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("LevelCompletePopUp") != nullptr; }, 20 * kFps),
                  0);
        game.Step(3 * kFps);  // the card is in and the banked coins counted
        game.keys().SetCoins("512");
        ASSERT_TRUE(game.Tap("RetryButton"));
        ASSERT_GT(game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, 2 * kFps), 0);
        ExpectMenuFilledIn(game, game.first(), "512");
    }
}

}  // namespace
}  // namespace hh
