/*
 * Steps a real engine frame by frame and checks how a camera component trails its target: the
 * share of the way it covers, how long it keeps facing the target, and what it does with no target
 * or after removal. Each case sets the component's public fields directly, then runs frames and
 * reads the camera's transform. The engine, scene and objects are built afresh for each test, so
 * the fifteen-second count starts from zero in each.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/SimpleCamFollow.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

class SimpleCamFollowTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Transform& target = scene.CreateGameObject("Target").transform();
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    Transform& camera = cameraObject.transform();
    SimpleCamFollow& follow = cameraObject.AddComponent<SimpleCamFollow>();
};

// The step is one tenth of what remains, per frame and not per second. From x = 0 towards 10 it
// reaches 1, then 1 + 0.1 * 9 = 1.9, although the second frame lasts six times as long. The goal
// is the target plus generalOffset, hence y = 0.2, then 0.38.
TEST_F(SimpleCamFollowTest, ClosesAFixedFractionOfTheWayEachFrameWhateverTheFrameTime) {
    target.SetPosition({10.0f, 0.0f, 0.0f});
    follow.target = &target;
    follow.generalOffset = {0.0f, 2.0f, 0.0f};
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(VecNear(camera.position(), {1.0f, 0.2f, 0.0f}));
    engine.Step(0.1f);  // a long frame moves no further
    EXPECT_TRUE(VecNear(camera.position(), {1.9f, 0.38f, 0.0f}));
    EXPECT_TRUE(VecNear(follow.lastPos, camera.position()));
    EXPECT_TRUE(VecNear(follow.whereCameraShouldBe, {10.0f, 2.0f, 0.0f}));
}

// The fraction is 1 / laziness, so 4 gives a quarter of the way. At 1 and below it is held at the
// whole way, which also covers a laziness of 0.
TEST_F(SimpleCamFollowTest, LazinessOfOneOrLessJumpsToTheGoal) {
    follow.target = &target;
    struct Case {
        float laziness, fraction;
    };
    for (const Case c : {Case{4.0f, 0.25f}, Case{1.0f, 1.0f}, Case{0.5f, 1.0f}, Case{0.0f, 1.0f}}) {
        camera.SetPosition({0.0f, 0.0f, 0.0f});
        target.SetPosition({0.0f, 0.0f, 8.0f});
        follow.laziness = c.laziness;
        Frames(1);
        EXPECT_NEAR(camera.position().z, 8.0f * c.fraction, 1e-4f) << c.laziness;
    }
}

TEST_F(SimpleCamFollowTest, FacesTheTargetForFifteenSecondsThenKeepsItsOrientation) {
    follow.target = &target;
    follow.laziness = 1.0e6f;  // hardly moves: only the turning is seen
    camera.SetPosition({0.0f, 0.0f, -10.0f});
    target.SetPosition({5.0f, 0.0f, 0.0f});
    Frames(60);
    const glm::vec3 toTarget = glm::normalize(target.position() - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toTarget), 0.9999f);

    cameraObject.SetActive(false);  // a hidden camera still counts the time
    Frames(60);
    cameraObject.SetActive(true);
    // 60 + 60 + 778 frames make 898, two short of the 900 in fifteen seconds; the next three cross
    // the limit.
    Frames(13 * 60 - 2);
    EXPECT_TRUE(follow.lookAtTarget) << "just under 15 s";
    Frames(3);
    EXPECT_FALSE(follow.lookAtTarget);
    const glm::quat held = camera.rotation();
    target.SetPosition({-5.0f, 3.0f, 0.0f});
    Frames(10);
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(camera.rotation(), held)), 0.99999f) << "no longer turns";
}

TEST_F(SimpleCamFollowTest, WithoutATargetItWarnsOnceAndStaysPut) {
    camera.SetPosition({1.0f, 2.0f, 3.0f});
    ::testing::internal::CaptureStderr();
    Frames(5);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Warning: You should specify a target in the simpleCamFollow script.\n");
    EXPECT_TRUE(follow.warningAlreadyShown);
    EXPECT_EQ(camera.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Still zero, not the camera's position: without a target the frame ends before lastPos is
    // written.
    EXPECT_EQ(follow.lastPos, glm::vec3(0.0f));
}

TEST_F(SimpleCamFollowTest, RemovedBeforeFifteenSecondsItLeavesNothingBehind) {
    follow.target = &target;
    Frames(2);
    EXPECT_EQ(engine.tasks.count(), 1u) << "the pending call";
    scene.Destroy(follow);
    Frames(2);
    EXPECT_EQ(engine.tasks.count(), 0u);
    // Runs past the moment the call was due, so a call that outlived its component would fire
    // here.
    Frames(15 * 60);
}

}  // namespace
}  // namespace hh
