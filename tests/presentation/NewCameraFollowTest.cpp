/*
 * Tests two followers that close a fraction of the gap to their target each frame, the fraction
 * being speed times frame time. One leaves its own z alone and caps the fraction at 1; the other
 * moves on all three axes. Both are added to the same kind of bare scene, and the follower's
 * position is read after each step.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/Follow.h"
#include "presentation/NewCameraFollow.h"

namespace hh {
namespace {

class FollowersTest : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Transform& target = scene.CreateGameObject("Target").transform();
    GameObject& follower = scene.CreateGameObject("Follower");
};

TEST_F(FollowersTest, NewCameraFollowFollowsXAndYButNeverChangesItsZ) {
    auto& follow = follower.AddComponent<NewCameraFollow>();
    follow.ourPlayer = &target;
    follow.lerpSpeed = 6.0f;  // a tenth of the gap per 1/60 s frame
    follower.transform().SetPosition({0.0f, 0.0f, -7.5f});
    target.SetPosition({10.0f, 20.0f, 30.0f});
    engine.StepFixed();
    EXPECT_NEAR(follower.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(follower.transform().position().y, 2.0f, 1e-4f);
    EXPECT_EQ(follow.playerPos, glm::vec3(10.0f, 20.0f, 30.0f));
    for (int i = 0; i < 200; ++i) {
        target.Translate({0.3f, -0.1f, 1.7f});
        engine.StepFixed();
        // Compared exactly, since z must be kept and not recomputed, even as the target moves 1.7
        // along it each frame.
        ASSERT_EQ(follower.transform().position().z, -7.5f) << i;
    }
    follow.lerpSpeed = 1000.0f;  // the fraction is at most 1
    engine.StepFixed();
    EXPECT_NEAR(follower.transform().position().x, target.position().x, 1e-3f);
}

TEST_F(FollowersTest, FollowClosesSpeedTimesFrameTimeOfEachAxisGap) {
    auto& follow = follower.AddComponent<Follow>();
    follow.target = &target;
    EXPECT_EQ(follow.speed, 2.0f);
    target.SetPosition({10.0f, -5.0f, 20.0f});
    engine.Step(0.1f);
    // The fraction is 2 * 0.1 = 0.2, so the gaps 10, -5 and 20 give 2, -1 and 4.
    EXPECT_NEAR(glm::distance(follower.transform().position(), glm::vec3(2.0f, -1.0f, 4.0f)), 0.0f, 1e-4f);
    follow.speed = 20.0f;
    engine.Step(0.1f);
    // Here 20 * 0.1 = 2 is held to 1; uncapped, x would go from 2 past the target to 18.
    EXPECT_NEAR(glm::distance(follower.transform().position(), target.position()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace hh
