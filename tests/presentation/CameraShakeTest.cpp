// The camera shake on a hurdle hit, on a camera that a smoothing follow moves: two cameras follow the
// same moving target, one with a shake, so that every difference between them is the shake's.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "presentation/CameraShake.h"
#include "presentation/SmoothFollow.h"

namespace hh {
namespace {

class CameraShakeTest : public ::testing::Test {
  protected:
    CameraShakeTest() {
        scene.BeginBatch();  // wired before anything wakes, as a scene builder does
        target.transform().SetPosition({0.0f, 0.0f, 0.0f});
        for (GameObject* camera : {&plain, &shaken}) {
            camera->transform().SetPosition({0.0f, 4.0f, -6.0f});
            auto& follow = camera->AddComponent<SmoothFollow>();
            follow.targetPosition = &target;
            follow.distance = 5.0f;
            follow.height = 2.0f;
            follow.rotationDamping = 3.0f;
            follow.heightDamping = 2.0f;  // the height follows from where the camera stands
        }
        shake = &shaken.AddComponent<CameraShake>(CameraShake::Links{hurdleHit});
        scene.EndBatch();
    }
    ~CameraShakeTest() override { Time::SetTimeScale(1.0f); }

    // Frames of a target running along +z and bobbing a little.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            // The target is placed before the step, so both follows read the same position in that
            // frame. It runs at 0.07 * 60 = 4.2 units/s and bobs by up to 0.2, which keeps the
            // height smoothing busy.
            target.transform().SetPosition({0.0f, 0.2f * std::sin(0.05f * static_cast<float>(frame_)),
                                            0.07f * static_cast<float>(frame_)});
            engine.StepFixed();
        }
    }
    [[nodiscard]] glm::vec3 Difference() const {
        return shaken.transform().position() - plain.transform().position();
    }

    // Outlives the engine and the shake that listens to it, because members are destroyed in
    // reverse order.
    DelegateWithTwoFloatsAsset hurdleHit;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& target = scene.CreateGameObject("Target");
    GameObject& plain = scene.CreateGameObject("Plain camera");
    GameObject& shaken = scene.CreateGameObject("Shaken camera");
    CameraShake* shake = nullptr;
    int frame_ = 0;
};

TEST_F(CameraShakeTest, WithoutAHitTheCameraIsExactlyWhereItsFollowPutsIt) {
    Frames(90);
    EXPECT_EQ(shaken.transform().position(), plain.transform().position());
    EXPECT_FALSE(shake->shaking());
}

TEST_F(CameraShakeTest, AHitShakesTheCameraBrieflyAndLeavesItWhereTheFollowWants) {
    Frames(30);
    hurdleHit.Raise(3.0f, 20.0f);
    float largest = 0.0f;
    float lastThird = 0.0f;
    const int frames = static_cast<int>(shake->duration * 60.0f);
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        const glm::vec3 d = Difference();
        // The follow smooths the height from where the camera stands. A shake left in that
        // position would be smoothed in as well, and the cameras would drift apart by more than
        // the current offset.
        EXPECT_NEAR(glm::length(d - shake->offset()), 0.0f, 1e-4f)
            << "frame " << i << ": only the offset differs";
        EXPECT_LE(glm::length(d), shake->amplitude * 1.2f) << "frame " << i;
        largest = std::max(largest, glm::length(d));
        // Collects the peak of the closing third alone: of 30 frames it would take 21 to 29.
        if (i > frames * 2 / 3) lastThird = std::max(lastThird, glm::length(d));
    }
    EXPECT_GT(largest, 0.5f * shake->amplitude) << "a shake to see";
    EXPECT_LT(lastThird, 0.5f * largest) << "dying away";
    // The frame count above was cut down to a whole number, so the shake may end slightly after
    // the loop; two more frames cover that.
    Frames(2);
    EXPECT_FALSE(shake->shaking());
    EXPECT_NEAR(glm::length(Difference()), 0.0f, 1e-4f) << "no drift left behind";
    Frames(60);
    EXPECT_NEAR(glm::length(Difference()), 0.0f, 1e-4f);
}

TEST_F(CameraShakeTest, APauseHoldsTheShakeAndASecondHitStartsItAgain) {
    Frames(10);
    hurdleHit.Raise(3.0f, 20.0f);
    Frames(5);
    Time::SetTimeScale(0.0f);
    Frames(1);  // the scale takes effect from the next frame's delta
    // Read after the extra frame, during which the shake still moves on.
    const glm::vec3 held = shake->offset();
    ASSERT_GT(glm::length(held), 0.0f);
    Frames(30);
    EXPECT_NEAR(glm::length(shake->offset() - held), 0.0f, 1e-6f) << "nothing moves while paused";
    Time::SetTimeScale(1.0f);
    Frames(static_cast<int>(shake->duration * 60.0f * 0.5f));
    ASSERT_TRUE(shake->shaking()) << "the pause did not count";
    hurdleHit.Raise(3.0f, 20.0f);
    // By now about 0.5 + 0.8 = 1.3 durations of game time have passed since the first hit, so the
    // shake can still run only if the second hit restarted its clock.
    Frames(static_cast<int>(shake->duration * 60.0f * 0.8f));
    EXPECT_TRUE(shake->shaking()) << "the second hit shakes for its full length";
}

}  // namespace
}  // namespace hh
