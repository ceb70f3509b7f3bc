// The speed boost and the jump drain, played frame by frame on a real engine.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "run/SpeedBoastManager.h"

namespace hh {
namespace {

class CharacterAnswer : public Component {
  public:
    PlayerCredentialsAsset* character = nullptr;
    PlayerCredentialsAsset* Current() { return character; }
};

class TrailLog : public Component {
  public:
    // Keeps repeats and order, so a switch sent twice shows up as two entries.
    std::vector<bool> values;
    void On(bool value) { values.push_back(value); }
};

class SpeedBoastManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        answer.character = &character;
        GetCurrentPlayerCredentialsEvent.Subscribe(&answer, &CharacterAnswer::Current);
        speedBoastParticleEffectEvent.Subscribe(&trail, &TrailLog::On);
        sounds.BoostSound = &boostClip;

        auto& go = scene.CreateGameObject("SpeedBoastManager");
        scene.BeginBatch();
        boost = &go.AddComponent<SpeedBoastManager>(SpeedBoastManager::Links{
            .GetCurrentPlayerCredentialsEvent = GetCurrentPlayerCredentialsEvent,
            .CharacterJumpEvent = CharacterJumpEvent,
            .ActivateSpeedBoastEvent = ActivateSpeedBoastEvent,
            .speedBoastParticleEffectEvent = speedBoastParticleEffectEvent,
            .IsSpeedBoastModeEvent = IsSpeedBoastModeEvent,
            .soundData = sounds,
        });
        boost->AS = &go.AddComponent<AudioSource>();
        scene.EndBatch();
        engine.StepFixed();  // first frame: the boost manager resets the multipliers
    }

    // Turns seconds into a whole number of fixed steps. Rounding keeps a quotient just under an
    // integer from losing a frame: with a step of 1/60 s, 3.9 s gives 234 frames. Time scale plays
    // no part in the count.
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / engine.settings.fixedDeltaTime));
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    [[nodiscard]] bool Boosting() { return IsSpeedBoastModeEvent.Ask(); }
    PlayerCredentialsClass& live() { return character.playerCredentials; }

    PlayerCredentialsAsset character;
    DelegateReturnPlayerCredentialsAsset GetCurrentPlayerCredentialsEvent;
    DelegateWithTimeEventAsset CharacterJumpEvent;
    DelegateEventAsset ActivateSpeedBoastEvent;
    DelegateEventBoolAsset speedBoastParticleEffectEvent;
    DelegateReturnBoolAsset IsSpeedBoastModeEvent;
    SoundDataAsset sounds;
    AudioClip boostClip{"boost", 1.0f};

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    CharacterAnswer& answer = scene.CreateGameObject("Selection").AddComponent<CharacterAnswer>();
    TrailLog& trail = scene.CreateGameObject("Trail").AddComponent<TrailLog>();
    SpeedBoastManager* boost = nullptr;
};

TEST_F(SpeedBoastManagerTest, FirstFrameResetsBothMultipliersAndSwitchesTheTrailOff) {
    EXPECT_EQ(live().SpeedController, 1.0f);
    EXPECT_EQ(live().StaminaController, 1.0f);
    EXPECT_EQ(trail.values, std::vector<bool>{false});
    EXPECT_FALSE(Boosting());
}

TEST_F(SpeedBoastManagerTest, BoostOnFlatGroundLastsFourSecondsOfGameTime) {
    ActivateSpeedBoastEvent.Raise();
    EXPECT_TRUE(Boosting());
    EXPECT_EQ(live().SpeedController, 1.5f);
    EXPECT_EQ(live().StaminaController, 2.0f);
    EXPECT_EQ(trail.values, (std::vector<bool>{false, true}));
    EXPECT_EQ(boost->AS->playCount(), 1u);

    // 3.9 s and then 4.1 s bracket the four-second end with 0.1 s to spare on each side, so a
    // frame of rounding cannot decide the result.
    RunFor(3.9f);
    EXPECT_TRUE(Boosting());
    EXPECT_EQ(live().SpeedController, 1.5f);
    RunFor(0.2f);
    EXPECT_FALSE(Boosting());
    EXPECT_EQ(live().SpeedController, 1.0f);
    EXPECT_EQ(live().StaminaController, 1.0f);
    EXPECT_EQ(trail.values, (std::vector<bool>{false, true, false}));
}

TEST_F(SpeedBoastManagerTest, DownhillBoostLeavesTheSpeedMultiplierButDoublesTheDrain) {
    // Equal slope and double factors are what select the downhill case. The 1.25 set next differs
    // from both 1.0 and 1.5, so a reset or a boost would each be noticed.
    live().SpeedSlopeFactor = live().SpeedDoubleFactor;
    live().SpeedController = 1.25f;  // whatever it is, the boost must not touch it
    ActivateSpeedBoastEvent.Raise();
    EXPECT_EQ(live().SpeedController, 1.25f);
    EXPECT_EQ(live().StaminaController, 2.0f);
    RunFor(3.9f);
    EXPECT_TRUE(Boosting());
    RunFor(0.2f);
    EXPECT_FALSE(Boosting());
    EXPECT_EQ(live().StaminaController, 1.0f);
}

TEST_F(SpeedBoastManagerTest, SecondDrinkRestartsTheFourSecondsWithOneSoundAndTrailStartEach) {
    ActivateSpeedBoastEvent.Raise();
    RunFor(3.0f);
    ActivateSpeedBoastEvent.Raise();
    RunFor(3.9f);  // 6.9 s after the first drink
    EXPECT_TRUE(Boosting());
    EXPECT_EQ(live().SpeedController, 1.5f);
    // Now 7.1 s after the first drink and 4.1 s after the second. The single closing false in the
    // log shows that the first drink's deadline at 4 s switched nothing off.
    RunFor(0.2f);
    EXPECT_FALSE(Boosting());
    EXPECT_EQ(boost->AS->playCount(), 2u);
    EXPECT_EQ(trail.values, (std::vector<bool>{false, true, true, false}));
}

TEST_F(SpeedBoastManagerTest, StoppedGameTimeHoldsTheCountdown) {
    ActivateSpeedBoastEvent.Raise();
    // Stopped right after the drink, so the full four seconds remain. The 10 s of frames would
    // outlast them if the countdown ignored the time scale.
    Time::SetTimeScale(0.0f);
    RunFor(10.0f);
    EXPECT_TRUE(Boosting());
    Time::SetTimeScale(1.0f);
    RunFor(4.2f);
    EXPECT_FALSE(Boosting());
}

TEST_F(SpeedBoastManagerTest, JumpButtonDoublesTheDrainAndReleaseRestoresItOnlyWithoutBoost) {
    // The argument carries the button state: 1 for pressed, 0 for released.
    CharacterJumpEvent.Raise(1.0f);
    EXPECT_EQ(live().StaminaController, 2.0f);
    CharacterJumpEvent.Raise(0.0f);
    EXPECT_EQ(live().StaminaController, 1.0f);

    ActivateSpeedBoastEvent.Raise();
    CharacterJumpEvent.Raise(1.0f);
    CharacterJumpEvent.Raise(0.0f);
    EXPECT_EQ(live().StaminaController, 2.0f) << "the boost keeps the drain doubled";
}

TEST_F(SpeedBoastManagerTest, BoostEndResetsTheDrainEvenWhileTheJumpButtonIsHeld) {
    ActivateSpeedBoastEvent.Raise();
    CharacterJumpEvent.Raise(1.0f);
    // No release is ever raised, so the 1.0 can only come from the boost running out.
    RunFor(4.2f);
    EXPECT_EQ(live().StaminaController, 1.0f);
}

TEST_F(SpeedBoastManagerTest, WithoutASelectedCharacterNothingStarts) {
    answer.character = nullptr;
    ActivateSpeedBoastEvent.Raise();
    EXPECT_FALSE(Boosting());
    EXPECT_EQ(boost->AS->playCount(), 0u);

    // The first half has a subscriber that answers null; from here nobody answers at all. Both
    // must leave the boost off and the trail log untouched.
    GetCurrentPlayerCredentialsEvent.Unsubscribe(&answer, &CharacterAnswer::Current);
    ActivateSpeedBoastEvent.Raise();
    EXPECT_FALSE(Boosting());
    EXPECT_EQ(trail.values, std::vector<bool>{false});
}

TEST_F(SpeedBoastManagerTest, ReactivationDoesNotSubscribeTheHandlersTwice) {
    // A handler left subscribed across the toggle would run twice on one raise, giving two sounds
    // and a second true.
    boost->gameObject().SetActive(false);
    boost->gameObject().SetActive(true);
    ActivateSpeedBoastEvent.Raise();
    EXPECT_EQ(boost->AS->playCount(), 1u);
    EXPECT_EQ(trail.values, (std::vector<bool>{false, true}));
}

TEST_F(SpeedBoastManagerTest, DestroyedManagerNoLongerAnswersOrHandles) {
    scene.Destroy(boost->gameObject());
    // Gives the destruction a frame to complete before the channels are checked. The boost pointer
    // must not be used after this.
    engine.StepFixed();
    ActivateSpeedBoastEvent.Raise();
    EXPECT_FALSE(IsSpeedBoastModeEvent.HasSubscribers());
    EXPECT_FALSE(ActivateSpeedBoastEvent.HasSubscribers());
    EXPECT_EQ(live().StaminaController, 1.0f);
}

}  // namespace
}  // namespace hh
