// The jump button: press and release raises, the quarter-second hold limit, the charge, and the
// scene restart, played on a real engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "run/InputManager.h"
#include "support/ChannelProbe.h"
#include "support/SpareInputChannels.h"

namespace hh {
namespace {

using testing::ListenTo;
using Log = std::vector<std::string>;

// Plays the jump button by calling ButtonPressDown and ButtonPressUp and stepping the engine, then
// compares what was raised with an expected log. The probes write into one shared log, so the
// order between channels is checked along with the raises. Listeners have to be in place before
// the press, because a press without a jump listener does nothing. The charge is read from
// jumpValue, which InputManager receives through its Links, and the hold from its pressed and
// timePass fields. A separate test without the fixture covers the scene restart.
class InputManagerTest : public ::testing::Test {
  protected:
    void ListenToAll() {
        ListenTo(scene, jump, "Jump", &log);
        ListenTo(scene, playJump, "PlayJumpAnimation", &log);
        ListenTo(scene, jumpButton, "JumpButton", &log);
        ListenTo(scene, stopTutorial, "StopJumpTutorial", &log);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    // Channels before the engine: the scene's probes unsubscribe from them while it unloads.
    DelegateWithTimeEventAsset jump;
    FloatValueAsset jumpValue;
    DelegateEventAsset playJump, jumpButton, stopTutorial;
    Log log;
    Engine engine;  // 1/60 s frames
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    InputManager& input = scene.CreateGameObject("Input").AddComponent<InputManager>(
        InputManager::Links{.CharacterJumpEvent = jump,
                            .JumpValue = jumpValue,
                            .PlayJumpAnimationEvent = playJump,
                            .JumpButtonEvent = jumpButton,
                            .StopJumpTutorialEvent = stopTutorial});
};

TEST_F(InputManagerTest, TapRaisesPressThenReleaseThenStopsTheTutorial) {
    ListenToAll();
    Frames(1);
    input.ButtonPressDown();
    EXPECT_EQ(log, (Log{"Jump(1)", "PlayJumpAnimation", "JumpButton"}))
        << "the jump is requested on the press";
    Frames(3);
    input.ButtonPressUp();
    EXPECT_EQ(log, (Log{"Jump(1)", "PlayJumpAnimation", "JumpButton", "Jump(0)", "StopJumpTutorial"}));
    EXPECT_FALSE(input.pressed);

    log.clear();
    input.ButtonPressUp();
    Frames(30);
    EXPECT_TRUE(log.empty()) << "letting go twice, or idling, raises nothing";
}

TEST_F(InputManagerTest, HoldingReleasesByItselfAfterAQuarterSecondWithoutStoppingTheTutorial) {
    ListenToAll();
    input.ButtonPressDown();
    // Drops what the press itself raised, so that whatever appears later comes from holding.
    log.clear();
    // Frame 15 would fall exactly on 0.25 s, where rounding could decide either way, so the checks
    // sit on frames 14 and 16.
    Frames(14);  // 0.233 s
    EXPECT_TRUE(input.pressed);
    EXPECT_TRUE(log.empty());
    Frames(2);  // 0.267 s: past the limit
    EXPECT_FALSE(input.pressed);
    EXPECT_EQ(log, (Log{"Jump(0)"}));

    // This release finds the button no longer pressed, so StopJumpTutorial stays out of the log
    // too: it belongs to a release by hand during a hold, not to the timed one.
    input.ButtonPressUp();
    Frames(5);
    EXPECT_EQ(log, (Log{"Jump(0)"})) << "letting go after the automatic release does nothing";
}

TEST_F(InputManagerTest, FirstPressStartsTheChargeFullLaterPressesFromOne) {
    ListenToAll();
    input.ButtonPressDown();
    EXPECT_FLOAT_EQ(jumpValue.value, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(jumpValue.value, 2.0f) << "the charge never exceeds its maximum";
    input.ButtonPressUp();
    // The release puts the charge back to 1, in the shared value and in jumpSpeed alike, and the
    // next press climbs from there.
    EXPECT_FLOAT_EQ(jumpValue.value, 1.0f);
    EXPECT_FLOAT_EQ(input.jumpSpeed, 1.0f);

    input.ButtonPressDown();
    EXPECT_FLOAT_EQ(jumpValue.value, 1.0f);
    Frames(3);  // 0.05 s at 10 per second
    EXPECT_NEAR(jumpValue.value, 1.5f, 1e-4f);
    Frames(4);  // 0.117 s: full after 0.1 s, and exactly full
    // Without the cap, seven frames would give 1 + 10 * 0.117, about 2.17. Equality is exact
    // because the charge must be set to the maximum, not merely come near it.
    EXPECT_EQ(jumpValue.value, 2.0f);
}

TEST_F(InputManagerTest, PressWhileHeldStartsTheTimerAgain) {
    ListenToAll();
    input.ButtonPressDown();
    Frames(10);
    input.ButtonPressDown();
    EXPECT_FLOAT_EQ(input.timePass, 0.0f);
    // Twenty frames in all are past the 0.25 s limit, so a button still pressed, with no Jump(0)
    // in the log, shows that the time counts from the second press.
    Frames(10);  // 0.33 s after the first press, 0.17 s after the second
    EXPECT_TRUE(input.pressed);
    EXPECT_EQ(log, (Log{"Jump(1)", "PlayJumpAnimation", "JumpButton", "Jump(1)", "PlayJumpAnimation",
                        "JumpButton"}));
}

TEST_F(InputManagerTest, WithoutAJumpListenerPressesDoNothingAtAll) {
    ListenTo(scene, playJump, "PlayJumpAnimation", &log);
    ListenTo(scene, jumpButton, "JumpButton", &log);
    ListenTo(scene, stopTutorial, "StopJumpTutorial", &log);
    // A press would otherwise set the charge to 2 or 1, so any write to this value would be
    // noticed.
    jumpValue.value = 0.5f;

    input.ButtonPressDown();
    // Long enough to pass the hold limit, so a timed release would have shown up as well.
    Frames(20);
    input.ButtonPressUp();
    EXPECT_TRUE(log.empty()) << "not even the jump request";
    EXPECT_FALSE(input.pressed);
    EXPECT_FLOAT_EQ(jumpValue.value, 0.5f);
}

TEST(InputManagerSceneTest, ResetSceneLoadsTheGameplaySceneInTheBackground) {
    testing::SpareInputChannels channels;
    Engine engine;
    int builds = 0;
    engine.scenes.Register("GamePlay", [&builds](Scene& scene) {
        ++builds;
        scene.CreateGameObject("Fresh");
    });
    Scene& first = engine.scenes.CreateEmptyActive("T");
    first.CreateGameObject("Input").AddComponent<InputManager>(channels.Links()).ResetScene();
    EXPECT_EQ(engine.scenes.active()->name(), "T") << "the load finishes on a later frame";

    // The limit of ten frames makes a load that does not finish fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 10 && builds == 0; ++i) engine.StepFixed();
    ASSERT_EQ(builds, 1);
    EXPECT_EQ(engine.scenes.active()->name(), "GamePlay");
    EXPECT_NE(engine.scenes.active()->Find("Fresh"), nullptr);
}

}  // namespace
}  // namespace hh
