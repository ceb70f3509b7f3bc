/*
 * Tests a follow that eases the camera's heading and height towards the target's, then places it
 * at a fixed distance behind along that heading and aims it. The camera's own yaw and height are
 * the state carried from frame to frame, so what one frame writes is what the next one starts
 * from. The tests set them directly, step, and measure the result as a horizontal distance and a
 * compass direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Scene.h"
#include "presentation/SmoothFollow.h"

namespace hh {
namespace {

class SmoothFollowTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // The camera's place relative to the target, seen from above: distance and the compass direction
    // (degrees, 0 along +z, 90 along +x) of the target as seen from the camera.
    [[nodiscard]] float HorizontalDistance() const {
        const glm::vec3 d = target.transform().position() - camera.position();
        return std::hypot(d.x, d.z);
    }
    [[nodiscard]] float DirectionToTarget() const {
        const glm::vec3 d = target.transform().position() - camera.position();
        return std::atan2(d.x, d.z) * kRadiansToDegrees;
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& target = scene.CreateGameObject("Target");
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    Transform& camera = cameraObject.transform();
    SmoothFollow& follow = cameraObject.AddComponent<SmoothFollow>();
};

TEST_F(SmoothFollowTest, SettlesBehindAndAboveTheTargetSeenSlightlyFromTheSide) {
    target.transform().SetPosition({3.0f, 1.0f, 7.0f});
    follow.targetPosition = &target;
    follow.rotationDamping = 4.0f;
    follow.heightDamping = 4.0f;
    // Starts well away from the final heading, so the camera has to turn to get there.
    camera.SetEulerAngles({0.0f, 120.0f, 0.0f});
    Frames(600);

    EXPECT_NEAR(HorizontalDistance(), 10.0f, 1e-3f);
    EXPECT_NEAR(camera.position().y, 6.0f, 1e-3f) << "the target's height + 5";
    // Behind the target along the heading 0 - 14 degrees: it looks on in that direction.
    EXPECT_NEAR(DirectionToTarget(), -14.0f, 0.01f);
    const glm::vec3 toTarget = glm::normalize(target.transform().position() - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toTarget), 0.9999f) << "looking at the target";
}

TEST_F(SmoothFollowTest, TheHeadingTurnsAlongTheShorterArc) {
    follow.targetPosition = &target;
    // The share closed per frame is damping times frame time: 30 / 60 = 0.5.
    follow.rotationDamping = 30.0f;  // half the gap in one frame of 1/60 s
    follow.LeftRightValue = 0.0f;
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the short arc is 20 degrees across zero, with its middle at 0; a plain
    // average would give 180, facing the opposite way.
    for (const Case c :
         {Case{170.0f, 190.0f, 180.0f}, Case{350.0f, 10.0f, 0.0f}, Case{10.0f, -10.0f, 0.0f}}) {
        camera.SetEulerAngles({0.0f, c.from, 0.0f});
        target.transform().SetEulerAngles({0.0f, c.to, 0.0f});
        Frames(1);
        // Compared as an angle difference, because the same heading can read as 0 or nearly 360,
        // and as 180 or -180.
        EXPECT_NEAR(DeltaAngle(DirectionToTarget(), c.halfway), 0.0f, 0.01f) << c.from << " to " << c.to;
        EXPECT_NEAR(DeltaAngle(camera.eulerAngles().y, c.halfway), 0.0f, 0.01f) << c.from << " to " << c.to;
    }
}

TEST_F(SmoothFollowTest, WithoutDampingHeadingAndHeightStayWithoutATargetNothingMoves) {
    camera.SetPosition({0.0f, 2.0f, -4.0f});
    Frames(3);
    EXPECT_EQ(camera.position(), glm::vec3(0.0f, 2.0f, -4.0f));

    follow.targetPosition = &target;
    // The dampings are left at their default, under which nothing is eased: the heading stays at
    // 30 although the target faces 100, and the height stays at 2.
    camera.SetEulerAngles({0.0f, 30.0f, 0.0f});
    target.transform().SetEulerAngles({0.0f, 100.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(camera.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(DirectionToTarget(), 30.0f, 0.01f);
    EXPECT_NEAR(HorizontalDistance(), 10.0f, 1e-3f) << "still placed at its distance";
}

TEST_F(SmoothFollowTest, SideOffsetAndAimSlideTheViewWithinTheHeadingsPlane) {
    target.transform().SetPosition({3.0f, 1.0f, 7.0f});
    target.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // heading along +x
    follow.targetPosition = &target;
    follow.rotationDamping = 4.0f;
    follow.heightDamping = 4.0f;
    follow.LeftRightValue = 0.0f;
    follow.distance = 4.0f;
    follow.height = 2.0f;
    follow.sideOffset = 1.5f;  // to the right of +x: towards -z
    follow.lookAhead = 6.0f;
    follow.lookUp = -1.0f;
    Frames(600);

    const glm::vec3 settled = camera.position();
    // Behind a +x heading means a smaller x: 3 - 4 = -1. The height is 1 + 2 = 3, and the side
    // offset takes z to 7 - 1.5 = 5.5.
    EXPECT_NEAR(glm::distance(settled, glm::vec3(3.0f - 4.0f, 3.0f, 7.0f - 1.5f)), 0.0f, 1e-3f);
    // The aim is shifted sideways by the same 1.5 as the camera, so the line of sight stays
    // parallel to the heading. Otherwise the yaw read back on the next frame would differ from the
    // heading, and the camera would keep circling slowly.
    const glm::vec3 aim{3.0f + 6.0f, 0.0f, 7.0f - 1.5f};
    EXPECT_GT(glm::dot(camera.forward(), glm::normalize(aim - settled)), 0.9999f) << "looking at the aim";
    EXPECT_NEAR(DeltaAngle(camera.eulerAngles().y, 90.0f), 0.0f, 0.01f)
        << "the heading read back is the heading";
    Frames(600);
    EXPECT_NEAR(glm::distance(camera.position(), settled), 0.0f, 1e-4f) << "and it does not creep";
}

}  // namespace
}  // namespace hh
