/*
 * Checks that a camera follows a moving target at an offset, and that raising the channel with a
 * delay mirrors that offset once the delay has passed. The fixture wires the component inside a
 * scene batch, and the tests then step the engine frame by frame.
 */
#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/CameraFollow.h"

namespace hh {
namespace {

class CameraFollowTest : public ::testing::Test {
  protected:
    CameraFollowTest() {
        // Wired before it wakes, as a scene builder does.
        scene.BeginBatch();
        // Adding the component within the batch lets its target, camera and offset be set before
        // it wakes.
        follow = &cameraObject.AddComponent<CameraFollow>(CameraFollow::Links{turned});
        follow->Target = &target;
        follow->camTransform = &camera;
        follow->Offset = {2.0f, 3.0f, -5.0f};
        scene.EndBatch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    // Declared before the engine, so it is destroyed after it and outlives the component
    // subscribed to it.
    DelegateWithTimeEventAsset turned;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Transform& target = scene.CreateGameObject("Target").transform();
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    Transform& camera = cameraObject.transform();
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, StaysCloseToTheGoalOfAMovingTargetAndLooksAtIt) {
    Frames(5);
    EXPECT_LT(glm::distance(camera.position(), glm::vec3(2.0f, 3.0f, -5.0f)), 1e-3f);
    for (int i = 0; i < 120; ++i) {
        target.Translate({0.0f, 0.0f, 6.0f / 60.0f});  // a runner at 6 units/s
        engine.StepFixed();
        ASSERT_LT(glm::distance(camera.position(), target.position() + follow->Offset), 0.1f) << i;
    }
    const glm::vec3 toTarget = glm::normalize(target.position() - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toTarget), 0.9999f);
}

TEST_F(CameraFollowTest, ARaiseWithZeroMirrorsTheOffsetOnALaterFrame) {
    Frames(1);
    turned.Raise(0.0f);
    EXPECT_EQ(follow->Offset, glm::vec3(2.0f, 3.0f, -5.0f)) << "not at once";
    Frames(1);
    // The swing negates x and z and keeps the height, which takes the camera to the opposite side
    // of the target.
    EXPECT_EQ(follow->Offset, glm::vec3(-2.0f, 3.0f, 5.0f));
    Frames(30);
    EXPECT_LT(glm::distance(camera.position(), glm::vec3(-2.0f, 3.0f, 5.0f)), 1e-3f) << "on the other side";
}

TEST_F(CameraFollowTest, ASecondRaiseReplacesThePendingSwing) {
    Frames(1);
    turned.Raise(0.0f);
    turned.Raise(0.0f);
    Frames(3);
    EXPECT_EQ(follow->Offset, glm::vec3(-2.0f, 3.0f, 5.0f)) << "one swing, not two";

    turned.Raise(1.0f);
    Frames(30);
    // The wait of 0.2 s is 12 frames: after 11 the offset is unchanged, after 13 it has swung. The
    // earlier wait of 1 s had 30 frames left, so the last 60 frames would reveal it if it still
    // ran.
    turned.Raise(0.2f);
    Frames(11);
    EXPECT_EQ(follow->Offset, glm::vec3(-2.0f, 3.0f, 5.0f)) << "the first wait is gone";
    Frames(2);
    EXPECT_EQ(follow->Offset, glm::vec3(2.0f, 3.0f, -5.0f)) << "0.2 s after the second raise";
    Frames(60);
    EXPECT_EQ(follow->Offset, glm::vec3(2.0f, 3.0f, -5.0f));
}

TEST_F(CameraFollowTest, SubscribedFromActivationUntilDestruction) {
    Frames(1);
    EXPECT_EQ(turned.SubscriberCount(), 1u);
    cameraObject.SetActive(false);
    cameraObject.SetActive(true);
    EXPECT_EQ(turned.SubscriberCount(), 1u) << "kept while inactive, not doubled";
    scene.Destroy(*follow);
    Frames(1);
    EXPECT_EQ(turned.SubscriberCount(), 0u);
    // With the subscriber gone, a raise must pass without reaching the destroyed component.
    turned.Raise(0.0f);
    Frames(1);
}

}  // namespace
}  // namespace hh
