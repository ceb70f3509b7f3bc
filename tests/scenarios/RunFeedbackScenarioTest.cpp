// What the player sees, hears and feels at the run's key moments, in the real gameplay scene played
// headless through its buttons, with a recording vibrator and a recording audio device: hurdle hits,
// the overload, the point of no return, the collapse, and the way home with its banking.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "character/AccessoryKind.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "platform/device/Random.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraShake.h"
#include "run/CharacterCollectableHandler.h"
#include "run/PointOfNoReturnMarker.h"
#include "support/ChannelProbe.h"
#include "support/HeadlessGame.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Plays a run headless, frame by frame, and checks the feedback by counting what the recorders
// received. A test attaches its probes, starts a run through the menu's button, steps until a
// channel or a live value reports the awaited moment, then compares pulses, clips and active
// objects. The fixture's recorders count from set-up onwards, so a count of one also rules out an
// earlier play. Waits are limited in frames, written as seconds times this rate: 30 * kFps is 1800
// frames.
constexpr int kFps = 60;

// Counts the coins handed to the coin fly-in.
class FlyInCount : public Component {
  public:
    size_t coins = 0;
    void On(GameObject* /*coin*/) { ++coins; }
};

class RunFeedbackScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seeded before the game is built, so that what it draws from the shared generator repeats
        // from test to test.
        Random::Shared().Seed(20241224);
        My_Vibration::SetVibrator(&vibrator);
        auto owned = std::make_unique<testing::RecordingAudioBackend>(32);
        // The raw pointer has to be taken before the backend is moved into the game's options
        // below; from then on the fixture only borrows it.
        device = owned.get();
        game = std::make_unique<testing::HeadlessGame>(
            folder.Path(), testing::HeadlessGameOptions{.audio = std::move(owned)});
        game->ToMenu();
    }
    void TearDown() override {
        // The game goes first, while the vibrator is still installed. The static pointer is then
        // cleared, because the recorder it points to dies with this fixture.
        game.reset();
        My_Vibration::SetVibrator(nullptr);
    }

    PlayerCredentialsAsset& first() { return *game->assets.single<PlayersContainerAsset>().players.front(); }
    PlayerCredentialsClass& live() { return first().playerCredentials; }
    // Matches the whole clip name, so "hurdle hit" and "hurdle break" are counted apart.
    [[nodiscard]] size_t Played(const std::string& clip) const {
        return static_cast<size_t>(std::count_if(device->started().begin(), device->started().end(),
                                                 [&](const auto& s) { return s.clip == clip; }));
    }
    // A pulse is told by its exact length: the hurdle tests look for 40 and the collapse for 600,
    // so neither count picks up the other.
    [[nodiscard]] size_t Pulses(int milliseconds) const {
        return static_cast<size_t>(
            std::count(vibrator.Calls().begin(), vibrator.Calls().end(), milliseconds));
    }
    // Attach the probe before the awaited moment, as the tests then wait for its count to rise.
    template <class Channel>
    testing::ProbeOf<Channel>& Listen(Channel& channel) {
        return testing::ListenTo(game->scene(), channel);
    }
    // Returns void because the ASSERT macros leave the function with a plain return. A positive
    // result from StepUntil is read as the condition having been met within the frame limit.
    void Play() {
        game->ToMenu();
        ASSERT_TRUE(game->Tap("PlayButton"));
        ASSERT_GT(game->StepUntil([&] { return game->FindActive("GamePlayDialogue") != nullptr; }, kFps), 0);
    }

    // Members are destroyed in reverse order, so the clock, the folder and the vibrator declared
    // ahead of the game outlive it even without the reset in TearDown.
    testing::ScopedWallClock wallClock{638396640000000000};  // 1 Jan 2024
    testing::TempFolder folder;
    RecordingVibrator vibrator;
    testing::RecordingAudioBackend* device = nullptr;
    std::unique_ptr<testing::HeadlessGame> game;
};

TEST_F(RunFeedbackScenario, EachHurdleHitGivesOneShortPulseOneThudAShakeAndAFlash) {
    auto& hits = Listen(GameChannels::Of(game->assets).HurdleHitEvent);
    Play();
    ASSERT_GT(game->StepUntil([&] { return hits.count() > 0; }, 30 * kFps), 0) << "the base runner hits one";
    // Copied out of the probe's list, so hits recorded later cannot disturb these values.
    const auto [lost, left] = hits.calls.front();
    EXPECT_GT(lost, 0.0f);
    EXPECT_NEAR(left, live().Stamina, 0.05f) << "what the runner has left, less this frame's drain";
    EXPECT_EQ(Pulses(40), 1u);
    EXPECT_EQ(Played("hurdle hit"), 1u);
    EXPECT_EQ(Played("hurdle break"), 1u) << "the hurdle's own sound as well";
    auto* shake = game->Find<CameraShake>();
    ASSERT_NE(shake, nullptr);
    // Read on the frame the wait stopped at, before any further step, since shake and flash must
    // both be over one second later.
    EXPECT_TRUE(shake->shaking());
    EXPECT_NE(game->FindActive("StaminaLossFlash"), nullptr);

    game->Step(kFps);
    EXPECT_FALSE(shake->shaking()) << "short";
    EXPECT_EQ(game->FindActive("StaminaLossFlash"), nullptr);
    // Every later hit the same, once each.
    ASSERT_GT(game->StepUntil([&] { return hits.count() > 1; }, 30 * kFps), 0);
    // The counts below are compared with the probe's own count and not with a fixed 2, so another
    // hit within these frames does not upset the check.
    game->Step(2);
    EXPECT_EQ(Pulses(40), hits.count());
    EXPECT_EQ(Played("hurdle hit"), hits.count());
}

TEST_F(RunFeedbackScenario, ReachingTheCapacityGroansOnceAndTheWeightGaugeShowsTheSlowDown) {
    Play();
    // A small capacity, so that the crossing comes within the first coins whatever the course's balance.
    live().TotalStrengthOfHoldingCoins = 4;
    auto* pile = game->Runner()->GetComponent<CharacterCollectableHandler>();
    ASSERT_GT(
        game->StepUntil([&] { return live().StrengthOfHoldingCoins >= live().TotalStrengthOfHoldingCoins; },
                        40 * kFps),
        0);
    ASSERT_GT(pile->GetCollectablesLength(), 0);
    game->Step(1);  // the gauge follows on the stamina component's frame
    EXPECT_EQ(Played("overload"), 1u);
    EXPECT_EQ(game->Text("WeightSlowDownLabel"), "SPEED -1%");
    EXPECT_NE(game->FindActive("WeightSlowDown"), nullptr);

    // With the capacity of 4 this is a load of 7. A course that does not yield so many coins
    // within 1200 frames skips only the label check; the single groan is checked either way.
    const int32_t over = live().TotalStrengthOfHoldingCoins + 3;
    if (game->StepUntil([&] { return live().StrengthOfHoldingCoins >= over; }, 20 * kFps) > 0) {
        game->Step(1);
        EXPECT_EQ(game->Text("WeightSlowDownLabel"), "SPEED -30%");
    }
    EXPECT_EQ(Played("overload"), 1u) << "once for the crossing, not once per coin";
}

TEST_F(RunFeedbackScenario, TheHeartbeatSoundsOnceWhenStaminaFallsToThePointOfNoReturn) {
    Play();
    auto* marker = game->Find<PointOfNoReturnMarker>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(game->FindActive("PointOfNoReturn"), nullptr) << "the marker is on the gauge";
    // Held by reference, so each later read of the anchor sees where the marker has moved to.
    auto& rect = static_cast<RectTransform&>(game->FindActive("PointOfNoReturn")->transform());
    game->Step(2 * kFps);
    const float early = rect.anchorMin.x;
    game->Step(2 * kFps);
    EXPECT_GT(rect.anchorMin.x, early) << "the marker moves up as the way home grows";

    ASSERT_GT(game->StepUntil([&] { return marker->crossings() > 0; }, 60 * kFps), 0);
    // The slack of 0.1 leaves room for the values to move within the frame of the crossing.
    EXPECT_LE(live().Stamina, marker->staminaNeeded() + 0.1f);
    EXPECT_EQ(Played("heartbeat"), 1u);
    // Running on past it (never turning back) beats no more.
    auto& collapse = Listen(GameChannels::Of(game->assets).GameOverEvent);
    ASSERT_GT(game->StepUntil([&] { return collapse.count() > 0; }, 60 * kFps), 0);
    EXPECT_EQ(Played("heartbeat"), 1u);
}

TEST_F(RunFeedbackScenario, TheCollapsePlaysTheLoseSoundOnceGivesALongPulseAndHidesTheActionButtons) {
    auto& collapse = Listen(GameChannels::Of(game->assets).GameOverEvent);
    Play();
    game->Step(kFps);
    live().Stamina = 0.2f;  // the run is nearly spent
    ASSERT_GT(game->StepUntil([&] { return collapse.count() > 0; }, 10 * kFps), 0);
    EXPECT_EQ(Played("level fail"), 1u) << "at the collapse";
    EXPECT_EQ(Pulses(600), 1u);
    for (const char* button : {"JumpButton", "TurnBackButton", "BeltButtons"})
        EXPECT_EQ(game->FindActive(button), nullptr) << button;
    EXPECT_NE(game->FindActive("GamePlayDialogue"), nullptr) << "the gauges stay until the pop-up";

    ASSERT_GT(game->StepUntil([&] { return game->FindActive("GameOverPopUp") != nullptr; }, 6 * kFps), 0);
    // Gives a second play time to show up before the clip is counted again.
    game->Step(kFps);
    EXPECT_EQ(Played("level fail"), 1u) << "the pop-up does not play it again";
}

TEST_F(RunFeedbackScenario, TheWayHomeCountsDownToHomeAndBankingPlaysTheWinSoundAndFliesTheCoinsIn) {
    // Set before Play and on the original value, whereas other tests change the live stamina
    // during the run.
    first().OriginalStamina = first().MinMaxStamina.y;  // strong enough to come home whatever the course
    auto& flyIn = game->scene().CreateGameObject("FlyInCount").AddComponent<FlyInCount>();
    GameChannels::Of(game->assets).SendCoinWithAnimationEvent.Subscribe(&flyIn, &FlyInCount::On);
    auto& completed = Listen(GameChannels::Of(game->assets).LevelCompleteEvent);
    Play();
    game->Step(3 * kFps);
    // stoi reads the leading digits and ignores what follows them, but throws when the text does
    // not start with a number.
    const auto metres = [&] { return std::stoi(game->Text("Distance")); };
    const int out = metres();
    EXPECT_GT(out, 5);
    ASSERT_TRUE(game->Tap("TurnBackButton"));
    // The turn gets 70 frames before the countdown is watched. The runner may gain a metre
    // meanwhile: from 20 out, 21 is still accepted.
    game->Step(kFps + 10);
    int last = metres();
    EXPECT_LE(last, out + 1);
    const int frames = game->StepUntil(
        [&] {
            // A hidden label has no number to parse, so it counts as 0, which also satisfies the
            // countdown. The distance is stored before the completion is tested, so the last
            // frame's value is the one checked afterwards.
            const int now = game->FindActive("Distance") != nullptr ? metres() : 0;
            EXPECT_LE(now, last) << "counting down";
            last = now;
            return completed.count() > 0;
        },
        30 * kFps);
    ASSERT_GT(frames, 0) << "home";
    EXPECT_EQ(last, 0) << "at the home line";

    const int32_t banked =
        game->Runner()->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength();
    ASSERT_GT(banked, 0);
    EXPECT_EQ(flyIn.coins, static_cast<size_t>(banked)) << "every coin flies in";
    // The win sound may follow the completion event by up to two frames.
    ASSERT_GT(game->StepUntil([&] { return Played("level win") > 0; }, 2), 0) << "with the win sound";
    EXPECT_EQ(Played("level win"), 1u);
}

TEST_F(RunFeedbackScenario, WhileTheExhaustedRunnerSlowsDownTheDrinkPromptOffersTheBottleThatRevivesIt) {
    // A belt of two stamina and two boost bottles, equipped in an earlier session: the run's bottle
    // buttons follow it without a visit to the shop.
    game->keys().SetWorn(AccessoryKind::Belt, 3);
    auto& collapse = Listen(GameChannels::Of(game->assets).GameOverEvent);
    Play();
    ASSERT_NE(game->FindActive("DrinkStaminaBottle"), nullptr);
    EXPECT_EQ(game->FindActive("DrinkPrompt"), nullptr) << "no prompt while the runner has stamina";
    game->Step(kFps);
    live().Stamina = 0.05f;
    ASSERT_GT(game->StepUntil([&] { return live().OutOfStamina; }, kFps), 0);
    // Half a second in, the runner must be slowing down but not yet collapsed, as the prompt is
    // expected only in between.
    game->Step(kFps / 2);
    ASSERT_NE(game->FindActive("DrinkPrompt"), nullptr) << "slowing down: a bottle can still save the run";
    EXPECT_LT(live().Speed, live().TotalSpeed);

    ASSERT_TRUE(game->Tap("DrinkStaminaBottle"));
    EXPECT_FALSE(live().OutOfStamina) << "revived";
    game->Step(2);
    EXPECT_EQ(game->FindActive("DrinkPrompt"), nullptr);
    // One more second shows that the revival lasts: no collapse has come and the speed is back
    // above half of its total.
    game->Step(kFps);
    EXPECT_EQ(collapse.count(), 0u);
    EXPECT_GT(live().Speed, 0.5f * live().TotalSpeed) << "running again";
}

}  // namespace
}  // namespace hh
