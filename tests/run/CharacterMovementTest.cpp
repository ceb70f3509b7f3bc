// The runner on a small test course, played frame by frame on a real engine with physics: running
// speed, jumps, mud, exhaustion and the end of the run, the turn back, and falling off an edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "run/CharacterMovement.h"
#include "run/InputManager.h"
#include "support/ChannelProbe.h"
#include "support/TestCourse.h"

namespace hh {
namespace {

using testing::ListenTo;
using testing::TestCourse;
using Log = std::vector<std::string>;

// Plays the real runner on a course that each test lays for itself. The pieces go down first, then
// SpawnRunner places the runner, and StartRun begins game play; the clock then advances by frames
// or seconds. On flat ground without load or boost the runner makes 4 units a second, the number
// on which most expected distances rest.
class CharacterMovementTest : public ::testing::Test {
  protected:
    GameChannels& channels() { return GameChannels::Of(course.assets); }
    template <class Channel>
    Channel& channel(const char* name) {
        return course.assets.channel<Channel>(name);
    }
    // Ground speed over `seconds`, measured along z.
    float MeasureSpeedZ(float seconds) {
        // An average over the whole stretch, with its sign: running home gives a negative value.
        // Tests let the speed settle before they measure.
        const float before = course.runner.position().z;
        course.Seconds(seconds);
        return (course.runner.position().z - before) / seconds;
    }
    [[nodiscard]] float FeetAboveGround() const { return course.runner.position().y - groundY; }

    TestCourse course;
    float groundY = 0.0f;
};

TEST_F(CharacterMovementTest, RunsForwardAtItsDerivedSpeedOnFlatGround) {
    course.AddFlat(60.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    course.StartRun();
    course.Seconds(1.0f);
    EXPECT_FLOAT_EQ(course.live().Speed, 4.0f) << "TotalSpeed x 1 x 1 x 1";
    EXPECT_NEAR(MeasureSpeedZ(2.0f), 4.0f, 0.02f);
    EXPECT_NEAR(runner.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(FeetAboveGround(), 0.0f, 0.05f) << "it stays on the ground";
    // On the ground the vertical speed is held at a constant. If gravity were summed up there, the
    // first step off an edge would begin with a huge downward speed.
    EXPECT_FLOAT_EQ(runner.movement->_directionY, CharacterMovement::kGroundedVerticalSpeed);

    course.live().SpeedController = 1.5f;  // a boost counts twice on normal ground
    course.Seconds(1.0f);
    // 4 x 1.5 x 1.5 = 9 units a second.
    EXPECT_NEAR(MeasureSpeedZ(1.0f), 4.0f * 1.5f * 1.5f, 0.05f);
}

TEST_F(CharacterMovementTest, NothingMovesOutsideGamePlay) {
    course.AddFlat(20.0f);
    // Spawned half a unit above the ground, so that gravity acting before the run starts would
    // show as well as any forward movement.
    auto& runner = course.SpawnRunner({0.0f, 0.5f, 0.0f});
    course.Seconds(1.0f);
    EXPECT_EQ(runner.position(), glm::vec3(0.0f, 0.5f, 0.0f));
    course.StartRun();
    course.Seconds(1.0f);
    course.gameState().SetGameOverState();
    // Position is compared exactly: after game over not even a small settling step is allowed.
    const glm::vec3 stopped = runner.position();
    course.Seconds(1.0f);
    EXPECT_EQ(runner.position(), stopped);
}

// Game time held at 0 (a pause, a hint's freeze): the runner stays exactly where it is, and goes on
// afterwards just as a runner that never stopped does.
TEST_F(CharacterMovementTest, FramesWithoutGameTimeLeaveTheRunAsItWas) {
    course.AddFlat(60.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    course.StartRun();
    course.Seconds(1.0f);
    const glm::vec3 at = runner.position();
    // Kept because a frame of zero length could still change the vertical speed, and that would
    // appear only later, as a drop once time runs again.
    const float fall = runner.movement->_directionY;
    Time::SetTimeScale(0.0f);
    course.Frames(60);
    EXPECT_EQ(runner.position(), at);
    EXPECT_EQ(runner.movement->_directionY, fall);
    Time::SetTimeScale(1.0f);
    course.Frames(1);
    // One frame at 4 units a second is 4 / 60, about 0.067. A larger step would mean that the held
    // time was being caught up.
    EXPECT_NEAR(runner.position().z - at.z, 4.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(runner.position().y, at.y) << "still on the ground: no drop after the hold";
    EXPECT_EQ(runner.movement->_directionY, CharacterMovement::kGroundedVerticalSpeed);
}

TEST_F(CharacterMovementTest, AJumpPressedInTheAirStartsOnTheFirstGroundedFrame) {
    course.AddFlat(60.0f);
    // One unit above the ground gives a fall long enough to press the button well before landing.
    auto& runner = course.SpawnRunner({0.0f, 1.0f, 0.0f});
    AudioClip jumpClip{"jump", 0.2f};
    course.assets.single<SoundDataAsset>().JumpSound = &jumpClip;
    auto* audio = runner.root->GetComponent<AudioSource>();
    Log log;
    // Both listeners write to the same log, so the order between the two channels can be checked
    // and not just the counts.
    ListenTo(course.scene, channels().GamePlayJumpUISettingEvent, "JumpUI", &log);
    ListenTo(course.scene, channels().playerRunAnimationEvent, "RunAnimation", &log);
    auto& input = course.scene.CreateGameObject("Input").AddComponent<InputManager>(
        InputManager::Links{.CharacterJumpEvent = channels().CharacterJumpEvent,
                            .JumpValue = channels().JumpValue,
                            .PlayJumpAnimationEvent = channels().PlayJumpAnimationEvent,
                            .JumpButtonEvent = channels().JumpButtonEvent,
                            .StopJumpTutorialEvent = channels().StopJumpTutorialEvent});
    course.StartRun();
    course.Frames(2);
    ASSERT_FALSE(runner.controller->isGrounded());

    // Press and release happen within one frame. The request must outlive the release, or a quick
    // tap in the air would be lost.
    input.ButtonPressDown();
    input.ButtonPressUp();
    EXPECT_EQ(log, (Log{"JumpUI(true)"}));
    EXPECT_TRUE(runner.movement->jumpIt);
    EXPECT_TRUE(runner.movement->IsJump) << "the tap's release marks the jump as let go";

    // Falling: the request waits.
    int airborne = 0;
    // The 120 frame limit keeps a runner that never lands from hanging the test. In each airborne
    // frame the request is still pending and the vertical speed does not turn upward, which rules
    // out a jump in mid-air.
    while (!runner.controller->isGrounded() && airborne < 120) {
        EXPECT_TRUE(runner.movement->jumpIt);
        EXPECT_LE(runner.movement->_directionY, 0.0f);
        course.Frames(1);
        ++airborne;
    }
    ASSERT_TRUE(runner.controller->isGrounded()) << "it lands";
    EXPECT_GT(airborne, 10);
    // Counted just before the jump frame, so the single play found afterwards belongs to the jump
    // itself and not to the press.
    EXPECT_EQ(audio->playCount(), 0u);

    // The ray meets the ground on the way down, before the capsule does: the landing is announced.
    EXPECT_EQ(log, (Log{"JumpUI(true)", "RunAnimation", "JumpUI(false)"}));
    EXPECT_FALSE(runner.movement->IsJump);

    course.Frames(1);
    EXPECT_FALSE(runner.movement->jumpIt) << "the first frame that starts on the ground jumps";
    EXPECT_GT(runner.movement->_directionY, 0.0f);
    EXPECT_EQ(audio->playCount(), 1u) << "with the jump cue";
    EXPECT_EQ(audio->clip, &jumpClip);

    float apex = 0.0f;
    // With a rise speed of 3.5 and a gravity of 24.525 the flight lasts about 0.29 s, or 17
    // frames. Sixty frames therefore cover the peak and the landing.
    for (int i = 0; i < 60; ++i) {
        course.Frames(1);
        apex = std::max(apex, FeetAboveGround());
    }
    // JumpSpeed^2 / (2 * 2.5 * 9.81) = 0.25 for the base 3.5.
    EXPECT_NEAR(apex, 0.25f, 0.03f);
    EXPECT_NEAR(FeetAboveGround(), 0.0f, 0.05f) << "and comes down again";
}

TEST_F(CharacterMovementTest, MudReplacesTheSpeedWhateverTheLoad) {
    course.AddFlat(6.0f);
    course.AddMud(8.0f);
    course.AddFlat(20.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    course.StartRun();
    const int framesToMud = course.FramesUntil([&] { return runner.movement->Mud; }, 5.0f);
    ASSERT_GT(framesToMud, 0);
    EXPECT_NEAR(runner.position().z, 4.0f, 0.35f) << "the mud starts 6 units after the course start at -2";

    course.live().StrengthOfHoldingCoins = 30;  // far over capacity: load factor 0.4
    course.live().MudSpeed = 1.5f;
    // This second and the measured one use 2 x 1.5 = 3 units of the 8 units of mud, so the runner
    // is still in it at the final check.
    course.Seconds(1.0f);
    EXPECT_FLOAT_EQ(course.character->SpeedFactor, 0.4f);
    EXPECT_FLOAT_EQ(runner.movement->targetSpeed, 1.5f);
    // Loaded speed is 4 x 0.4 = 1.6, but the runner covers 1.5 a second. The narrow tolerance of
    // 0.02 is what separates the two.
    EXPECT_FLOAT_EQ(course.live().Speed, 4.0f * 0.4f) << "the speed itself still carries the load";
    EXPECT_NEAR(MeasureSpeedZ(1.0f), 1.5f, 0.02f);
    EXPECT_TRUE(runner.movement->Mud);
}

TEST_F(CharacterMovementTest, OutOfStaminaItSlowsToAStandstillAndEndsTheRunOnce) {
    course.AddFlat(80.0f);
    // Set before SpawnRunner so that the run starts with it. Stamina drains by about 1 a second,
    // so 1.0 lasts about 60 frames.
    course.character->OriginalStamina = 1.0f;
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    auto& gameOver = ListenTo(course.scene, channels().GameOverEvent);
    course.StartRun();

    const int toExhaustion = course.FramesUntil([&] { return course.live().OutOfStamina; });
    ASSERT_GT(toExhaustion, 0);
    EXPECT_NEAR(toExhaustion, 60, 2);
    // Losing 30 % of 4 is 1.2 a second, and 4 / 1.2 is 3.33 s, or about 200 frames.
    const int toStop = course.FramesUntil([&] { return runner.movement->stop; });
    // 30 % of the full speed per second: 4 -> 0 in 3.33 s.
    EXPECT_NEAR(toStop * TestCourse::kFrameTime, 10.0f / 3.0f, 0.05f);
    EXPECT_EQ(course.live().Speed, 0.0f);
    ASSERT_EQ(gameOver.count(), 1u);
    EXPECT_EQ(std::get<0>(gameOver.calls[0]), 5.0f);

    const glm::vec3 stopped = runner.position();
    // The stop is final: clearing the exhaustion brings back neither movement nor a second game
    // over event.
    course.live().OutOfStamina = false;  // not even a drink starts it again
    course.Seconds(2.0f);
    EXPECT_EQ(gameOver.count(), 1u);
    EXPECT_EQ(runner.position(), stopped);
}

TEST_F(CharacterMovementTest, AStaminaDrinkWhileSlowingRestoresTheFullSpeedAtOnce) {
    course.AddFlat(80.0f);
    course.character->OriginalStamina = 0.5f;
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    course.StartRun();
    ASSERT_GT(course.FramesUntil([&] { return course.live().OutOfStamina; }), 0);
    course.Seconds(1.0f);
    // One second into the slowdown the speed is 4 - 1.2 = 2.8, still above zero, so the run can be
    // saved.
    EXPECT_NEAR(course.live().Speed, 4.0f - 1.2f, 0.05f);

    course.live().OutOfStamina = false;
    course.live().Stamina = 10.0f;
    // A single frame has to be enough: the speed returns from about 2.8 to 4 in one step and does
    // not climb back gradually.
    course.Frames(1);
    EXPECT_FLOAT_EQ(course.live().Speed, 4.0f);
    EXPECT_FALSE(runner.movement->stop);
}

TEST_F(CharacterMovementTest, AHurdleTakingAllTheSpeedEndsTheRunNextFrame) {
    course.AddFlat(40.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    auto& gameOver = ListenTo(course.scene, channels().GameOverEvent);
    course.StartRun();
    course.Seconds(0.5f);
    // The speed is a product with TotalSpeed in it, so zero here makes it zero at once. The run
    // ends although there is stamina left, and without the gradual slowdown of exhaustion.
    course.live().TotalSpeed = 0.0f;
    course.Frames(1);
    EXPECT_TRUE(runner.movement->stop);
    EXPECT_EQ(gameOver.count(), 1u);
}

TEST_F(CharacterMovementTest, TheTurnBackHoldsStillForASecondThenRunsBackWithTheModelOnTheCentreLine) {
    course.AddFlat(60.0f);
    // Starting 0.4 off the centre makes the model's return to x = 0 visible; from x = 0 that check
    // would pass without any work being done.
    auto& runner = course.SpawnRunner({0.4f, 0.0f, 20.0f});
    auto& rotateCamera = ListenTo(course.scene, channels().rotateCameraEvent);
    // The offset is compared after the turn: the camera leaves its parent and comes back, and its
    // local position must be the same as before.
    const glm::vec3 cameraLocal = runner.cameraRig->transform().localPosition();
    course.StartRun();
    course.Seconds(1.0f);

    channels().CharcterTurnBackEvent.Raise();
    EXPECT_TRUE(runner.movement->rotate);
    EXPECT_EQ(runner.cameraRig->transform().parent(), nullptr) << "the camera stays behind in the world";
    const glm::vec3 turnedAt = runner.position();
    // Half of the one second turn is 90 degrees, where the forward direction has no z part left.
    course.Seconds(0.5f);
    EXPECT_EQ(runner.position(), turnedAt) << "no movement while turning";
    EXPECT_NEAR(runner.model->transform().forward().z, 0.0f, 0.05f) << "halfway round";
    EXPECT_EQ(rotateCamera.count(), 0u);

    // Now 0.95 s have passed and the runner must still stand still; the next 0.1 s takes it past
    // the full second. The two waits enclose the end of the turn without depending on a single
    // frame.
    course.Seconds(0.45f);
    EXPECT_EQ(runner.position(), turnedAt);
    course.Seconds(0.1f);
    EXPECT_FALSE(runner.movement->stopMovement);
    // The camera event belongs to the end of the turn: it was 0 at the halfway point and is 1
    // here.
    ASSERT_EQ(rotateCamera.count(), 1u);
    EXPECT_EQ(std::get<0>(rotateCamera.calls[0]), 0.0f);
    EXPECT_EQ(runner.cameraRig->transform().parent(), &runner.root->transform());
    EXPECT_EQ(runner.cameraRig->transform().localPosition(), cameraLocal);
    EXPECT_NEAR(glm::distance(runner.model->transform().forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-4f)
        << "the model faces home";
    EXPECT_NEAR(runner.model->transform().position().x, 0.0f, 1e-5f) << "the model stands on the centre line";

    course.Seconds(1.0f);
    EXPECT_NEAR(MeasureSpeedZ(1.0f), -4.0f, 0.02f) << "backward along the course";
}

TEST_F(CharacterMovementTest, SteppingOffAnEdgeAfterALongRunFallsFromRestAndLands) {
    // A raised platform, then a lower ground two units down.
    course.StartAt({0.0f, 2.0f, -2.0f});
    // The platform reaches from z = -2 to 30. The lower ground begins at 20, so it already lies
    // under the edge when the runner steps off.
    course.AddFlat(32.0f);
    course.StartAt({0.0f, 0.0f, 20.0f});
    course.AddFlat(60.0f);
    auto& runner = course.SpawnRunner({0.0f, 2.0f, 0.0f});
    course.StartRun();

    course.Seconds(6.0f);  // 24 units along the platform, on the ground all the while
    ASSERT_TRUE(runner.controller->isGrounded());
    ASSERT_LT(runner.position().z, 30.0f);
    EXPECT_FLOAT_EQ(runner.movement->_directionY, CharacterMovement::kGroundedVerticalSpeed);

    // About 6 units of platform remain, or 1.5 s at 4 units a second, so 3 s is ample.
    ASSERT_GT(course.FramesUntil([&] { return !runner.controller->isGrounded(); }, 3.0f), 0);
    // One frame of gravity adds about 24.525 / 60 = 0.41. Six seconds of it summed up on the
    // platform would be near -147, fast enough to pass through the ground below.
    EXPECT_GT(runner.movement->_directionY, -3.0f) << "the fall starts from about rest";
    // Falling two units from rest takes about 0.4 s, so the runner has long landed when it is
    // checked.
    course.Seconds(2.0f);
    groundY = 0.0f;
    EXPECT_NEAR(FeetAboveGround(), 0.0f, 0.05f) << "it lands on the lower ground, not through it";
    EXPECT_TRUE(runner.controller->isGrounded());
}

TEST_F(CharacterMovementTest, TheBoostSwitchesTheTrail) {
    course.AddFlat(10.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    auto* trail = runner.root->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    // The trail follows the event alone. Neither a boost nor a started run is needed, which is why
    // StartRun is not called.
    auto& boost = channels().speedBoastParticleEffectEvent;
    boost.Raise(true);
    EXPECT_TRUE(trail->emitting);
    boost.Raise(false);
    EXPECT_FALSE(trail->emitting);
}

}  // namespace
}  // namespace hh
