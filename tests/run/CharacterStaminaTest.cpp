// Stamina drain, exhaustion and the load factor, played on a real engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "run/CharacterStamina.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

using testing::ListenTo;

// One expected result: the speed factor for a number of carried items against a capacity.
struct LoadRow {
    int32_t carried;
    int32_t capacity;
    float factor;
};

// The factor follows the difference, not the ratio. Below capacity it is 1, exactly at capacity
// 0.99, and each item over takes off 0.1 until 0.4 is reached at six over. So 13 of 10 and 3 of 0
// are both three over and give 0.7.
TEST(CharacterStaminaLoadTest, TheLoadFactorFollowsTheItemsOverCapacity) {
    // The difference between these two limits does not fit in int32_t. The rows that pair them
    // require the right end of the scale, 0.4 or 1, where a wrapped subtraction would give the
    // wrong one.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const LoadRow rows[] = {
        {0, 10, 1.0f},  {9, 10, 1.0f},      {10, 10, 0.99f},    {11, 10, 0.9f},
        {12, 10, 0.8f}, {13, 10, 0.7f},     {14, 10, 0.6f},     {15, 10, 0.5f},
        {16, 10, 0.4f}, {500, 10, 0.4f},    {0, 0, 0.99f},      {3, 0, 0.7f},
        {6, 0, 0.4f},   {kMax, kMin, 0.4f}, {kMin, kMax, 1.0f}, {kMax, kMax, 0.99f},
    };
    for (const LoadRow& row : rows) {
        EXPECT_FLOAT_EQ(CharacterStamina::LoadSpeedFactor(row.carried, row.capacity), row.factor)
            << row.carried << " carried, capacity " << row.capacity;
    }
}

// A stamina component alone on an object, with a probe on each of its two gauge channels. Its
// Start runs in the first stepped frame, so tests that set run values of their own step one frame
// first.
class CharacterStaminaTest : public ::testing::Test {
  protected:
    CharacterStaminaTest() {
        // The component has already been added when this body runs, since members are initialised
        // first. The values still count because Start reads them in the first frame.
        character.OriginalStamina = 1.0f;
        character.OrginalStrengthOfHoldingCoins = 5;
        gameState.SetGamePlayState();
    }
    PlayerCredentialsClass& pc() { return character.playerCredentials; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    // The assets are declared before the engine and so are destroyed after it, which keeps them
    // alive for as long as the component linked to them.
    PlayerCredentialsAsset character;
    GameStatesAsset gameState;
    DelegateWithTwoFloatsAsset staminaChannel, weightChannel;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    CharacterStamina& stamina = scene.CreateGameObject("Runner").AddComponent<CharacterStamina>(
        CharacterStamina::Links{.playerCredentialsAsset = character,
                                .staminaEventAsset = staminaChannel,
                                .weightFillImageEventAsset = weightChannel,
                                .gameState = gameState});
    testing::ProbeOf<DelegateWithTwoFloatsAsset>& staminaGauge = ListenTo(scene, staminaChannel);
    testing::ProbeOf<DelegateWithTwoFloatsAsset>& weightGauge = ListenTo(scene, weightChannel);
};

TEST_F(CharacterStaminaTest, StartDerivesTheRunValuesAndFramesPublishBothGauges) {
    // These leftovers of an earlier run must not survive. Start refills to 1, and the same frame
    // then drains 1/60, so both happen within one step.
    pc().Stamina = 0.0f;
    pc().OutOfStamina = true;
    Frames(1);
    EXPECT_FALSE(pc().OutOfStamina) << "Start resets the character";
    EXPECT_FLOAT_EQ(pc().Stamina, 1.0f - 1.0f / 60.0f);
    ASSERT_EQ(staminaGauge.count(), 1u);
    EXPECT_EQ(staminaGauge.calls[0], std::make_tuple(pc().Stamina, 1.0f));

    // Set between the two frames, the load appears only in the second weight report: first 0 of 5,
    // then 5 of 5.
    pc().StrengthOfHoldingCoins = 5;
    Frames(1);
    ASSERT_EQ(weightGauge.count(), 2u);
    EXPECT_EQ(weightGauge.calls[0], std::make_tuple(0.0f, 5.0f));
    EXPECT_EQ(weightGauge.calls[1], std::make_tuple(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(character.SpeedFactor, 0.99f) << "carrying exactly the capacity already slows";
}

// Six frames at controller 2 drain 2 * 6/60 = 0.2 and leave 0.8. The frame before them lets Start
// run, which would otherwise overwrite the Stamina set here.
TEST_F(CharacterStaminaTest, TheDrainDoublesWithTheStaminaController) {
    Frames(1);
    pc().Stamina = 1.0f;
    pc().StaminaController = 2.0f;
    Frames(6);
    EXPECT_NEAR(pc().Stamina, 1.0f - 2.0f * 6.0f / 60.0f, 1e-5f);
}

TEST_F(CharacterStaminaTest, ExhaustionPublishesZeroOnceThenFreezesGaugesAndLoadFactor) {
    Frames(1);
    // Counting starts at 1 because the Start frame drains as well. The limit of 200 ends the loop
    // if exhaustion never comes, and the ASSERT then reports it.
    int frames = 1;
    while (!pc().OutOfStamina && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(pc().OutOfStamina);
    // Sixty subtractions of a rounded 1/60 may end just above or just below zero, so one frame
    // either way is accepted.
    EXPECT_NEAR(frames, 60, 1) << "1 stamina lasts one second";
    EXPECT_EQ(pc().Stamina, 0.0f);
    const auto published = static_cast<size_t>(frames);
    ASSERT_EQ(staminaGauge.count(), published);
    EXPECT_EQ(staminaGauge.calls.back(), std::make_tuple(0.0f, 1.0f)) << "the last frame still publishes 0";
    EXPECT_EQ(weightGauge.count(), published);

    // Fifty is 45 over the capacity of 5 and would give 0.4 if it were worked out now. The factor
    // stays at the 1.0 of the empty pile until the flag is cleared below, and then one frame
    // brings 0.4.
    pc().StrengthOfHoldingCoins = 50;
    Frames(10);
    EXPECT_EQ(staminaGauge.count(), published);
    EXPECT_EQ(weightGauge.count(), published);
    EXPECT_FLOAT_EQ(character.SpeedFactor, 1.0f) << "the load factor keeps its last value";

    pc().OutOfStamina = false;  // a stamina bottle
    pc().Stamina = 10.0f;
    Frames(1);
    EXPECT_EQ(staminaGauge.count(), published + 1);
    EXPECT_FLOAT_EQ(character.SpeedFactor, 0.4f);
}

// The stamina is compared exactly, since not even one small drain may happen in these states. The
// single report counted comes from the GamePlay frame at the start.
TEST_F(CharacterStaminaTest, NothingHappensOutsideGamePlay) {
    Frames(1);
    const float before = pc().Stamina;
    for (auto state : {GameState::MainMenu, GameState::LevelComplete, GameState::GameOver}) {
        gameState.gamestate = state;
        Frames(5);
    }
    EXPECT_EQ(pc().Stamina, before);
    EXPECT_EQ(staminaGauge.count(), 1u);
}

}  // namespace
}  // namespace hh
