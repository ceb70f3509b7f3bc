// Slope classification under the runner, on slabs of the test course.

#include <gtest/gtest.h>

#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "core/LayerMaskAsset.h"
#include "run/CharacterSlopeHandler.h"
#include "support/TestCourse.h"

namespace hh {
namespace {

using testing::TestCourse;

// GoogleTest builds a new fixture for each test, so the course and its live values start fresh.
// Within one test they persist, which is why the tests put known values back before a check that
// depends on them.
class CharacterSlopeHandlerTest : public ::testing::Test {
  protected:
    // A slope handler alone on an object above the middle of a slab, so that nothing moves it.
    CharacterSlopeHandler& HandlerAbove(const GameObject& slab) {
        GameObject& probe = course.scene.CreateGameObject("SlopeProbe");
        // The height of 0.6 is within the handler's ray on the slopes used here. Raising the probe
        // by another 0.5, as the test in the air does, takes it out of reach.
        probe.transform().SetPosition(slab.transform().position() + glm::vec3(0.0f, 0.6f, 0.0f));
        GameChannels& channels = GameChannels::Of(course.assets);
        // The channels come from the course's own assets, the same set the runner test asks
        // through, and the game state is the one StartRun and the menu test act on.
        return probe.AddComponent<CharacterSlopeHandler>(CharacterSlopeHandler::Links{
            .playerCredentialsAsset = *course.character,
            .gameState = course.gameState(),
            .layerMask = channels.layerMask,
            .isSlopeDownword = channels.isSlopeDownword,
            .isSlopeUpwordEvent = channels.isSlopeUpwordEvent,
            .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
        });
    }

    TestCourse course;
};

TEST_F(CharacterSlopeHandlerTest, ClassifiesFlatRisingAndFallingGroundBothWays) {
    const struct {
        float degrees;
        bool turnedBack;
        float angle;  // 0 for "minus 180 plus the slope" rows: see below
        bool up, down;
        float factor;
    } rows[] = {
        {0.0f, false, 180.0f, false, false, 1.0f},   {0.0f, true, 180.0f, false, false, 1.0f},
        {20.0f, false, 160.0f, true, false, 0.75f},  {20.0f, true, 160.0f, false, true, 1.5f},
        {-20.0f, false, -160.0f, false, true, 1.5f}, {-20.0f, true, -160.0f, true, false, 0.75f},
        {12.0f, false, 168.0f, true, false, 0.75f},  {-25.0f, false, -155.0f, false, true, 1.5f},
    };
    course.StartRun();
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.degrees << " degrees" << (row.turnedBack ? ", turned back" : ""));
        course.StartAt({0.0f, 0.0f, 0.0f});
        GameObject& slab = course.AddSlab(row.degrees, 4.0f);
        CharacterSlopeHandler& handler = HandlerAbove(slab);
        // This has to come before the frame below, because the flags are worked out during that
        // frame from the direction held then.
        if (row.turnedBack) handler.RotateIt();
        // No row expects 0.5, so a handler that left the factor unwritten would fail on flat
        // ground too, where 1.0 is expected.
        course.live().SpeedSlopeFactor = 0.5f;
        course.live().SpeedController = 1.5f;  // a boost

        course.Frames(1);
        EXPECT_NEAR(handler.angle, row.angle, 0.01f);
        EXPECT_EQ(handler.upword, row.up);
        EXPECT_EQ(handler.downword, row.down);
        EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, row.factor);
        EXPECT_FLOAT_EQ(course.live().SpeedController, row.down ? 1.0f : 1.5f) << "downhill ends the boost";

        // Handler and slab go together, and a frame runs before the next row is built. Otherwise
        // an old handler could still write the shared live values, or the next ray could meet the
        // old slab.
        course.scene.Destroy(handler.gameObject());
        course.scene.Destroy(slab);
        course.Frames(1);
    }
}

TEST_F(CharacterSlopeHandlerTest, FlatGroundIsFlatExactly) {
    // Rounding in the ground normal must not make flat ground count as a gentle uphill.
    course.StartRun();
    GameObject& slab = course.AddFlat(10.0f);
    CharacterSlopeHandler& handler = HandlerAbove(slab);
    for (float x : {-1.2f, -0.3f, 0.0f, 0.7f, 1.3f}) {
        // The probe moves along both axes at a constant height, for example to x 1.3 and z 2.21,
        // so the normal is sampled at several points of the slab and not just at its centre.
        handler.transform().SetPosition(slab.transform().position() + glm::vec3(x, 0.6f, 1.7f * x));
        course.Frames(1);
        EXPECT_FALSE(handler.upword) << x;
        EXPECT_FALSE(handler.downword) << x;
        EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 1.0f) << x;
    }
}

// Losing the ground and leaving GamePlay are two separate reasons for the factor to stay. The
// first still clears both flags; the second is checked with the ground back in reach.
TEST_F(CharacterSlopeHandlerTest, InTheAirTheFactorsStayAndTheFlagsClear) {
    course.StartRun();
    GameObject& slab = course.AddRamp(20.0f, 6.0f);
    CharacterSlopeHandler& handler = HandlerAbove(slab);
    course.Frames(1);
    // The flag has to be seen set first, or finding it clear in the air would prove nothing.
    ASSERT_TRUE(handler.upword);

    handler.transform().Translate({0.0f, 0.5f, 0.0f});  // the ray no longer reaches the ground
    course.Frames(1);
    EXPECT_FALSE(handler.upword);
    EXPECT_FALSE(handler.downword);
    EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 0.75f);

    course.gameState().SetMainMenuState();
    // Back at its first height the probe has the ramp under it again, so the state alone keeps the
    // handler from acting.
    handler.transform().Translate({0.0f, -0.5f, 0.0f});
    // The ramp left 0.75 here, which a new uphill write would repeat unnoticed. Starting from 1.0
    // makes such a write visible.
    course.live().SpeedSlopeFactor = 1.0f;
    course.Frames(1);
    EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 1.0f) << "only in GamePlay";
}

// The pieces lie one after another in the order they are added, and the checks are made at the
// middle of each ramp, well away from its joints. Both expected speeds fit 4 times the slope
// factor: 4 * 0.75 = 3 uphill and 4 * 1.5 = 6 downhill.
TEST_F(CharacterSlopeHandlerTest, TheRunnerOnRampsUphillSlowsDownhillSpeedsUpAndTheChannelsAnswer) {
    course.AddFlat(4.0f);
    GameObject& up = course.AddRamp(20.0f, 8.0f);
    course.AddFlat(4.0f);
    GameObject& down = course.AddRamp(-20.0f, 8.0f);
    course.AddFlat(20.0f);
    auto& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    auto& isUp = GameChannels::Of(course.assets).isSlopeUpwordEvent;
    auto& isDown = GameChannels::Of(course.assets).isSlopeDownword;
    course.StartRun();

    const float upMiddle = up.transform().position().z;
    ASSERT_GT(course.FramesUntil([&] { return runner.position().z > upMiddle; }, 10.0f), 0);
    EXPECT_TRUE(isUp.Ask());
    EXPECT_FALSE(isDown.Ask());
    EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 0.75f);
    EXPECT_FLOAT_EQ(course.live().Speed, 3.0f);
    EXPECT_GT(runner.position().y, 0.5f) << "it climbs";

    // The boost is given while still on the uphill ramp, so that the later value of 1.0 shows the
    // downhill ramp ended it.
    course.live().SpeedController = 1.5f;
    const float downMiddle = down.transform().position().z;
    ASSERT_GT(course.FramesUntil([&] { return runner.position().z > downMiddle; }, 10.0f), 0);
    EXPECT_TRUE(isDown.Ask());
    EXPECT_FALSE(isUp.Ask());
    EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 1.5f);
    EXPECT_FLOAT_EQ(course.live().SpeedController, 1.0f);
    EXPECT_FLOAT_EQ(course.live().Speed, 6.0f);
    EXPECT_TRUE(runner.controller->isGrounded()) << "it follows the ground down";

    // Turned back on the way down, the same ramp is climbed.
    GameChannels::Of(course.assets).CharcterTurnBackEvent.Raise();
    // The wait must be long enough for the turn and short enough to keep the runner on this ramp,
    // since flat ground would give a factor of 1.
    course.Seconds(1.5f);
    EXPECT_TRUE(isUp.Ask());
    EXPECT_FLOAT_EQ(course.live().SpeedSlopeFactor, 0.75f);
}

}  // namespace
}  // namespace hh
