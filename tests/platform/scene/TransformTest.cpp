// Transform hierarchy and the axis conventions the game's numbers assume.

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

class TransformTest : public ::testing::Test {
  protected:
    Engine engine;
    // Needs the engine above it to be built first, so the order of these two members matters.
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
};

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight) {
    auto& t = scene.CreateGameObject("A").transform();
    // Forward is +z, up is +y and right is +x. A yaw of 90 degrees therefore carries forward onto
    // +x.
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(VecNear(t.forward(), {1, 0, 0}));
    // Replaces the earlier yaw and does not add to it, so the result is the pitch alone.
    t.SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(VecNear(t.forward(), {0, -1, 0}));  // pitching down by +x
    EXPECT_TRUE(VecNear(t.up(), {0, 0, 1}));
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    auto& t = scene.CreateGameObject("A").transform();
    t.SetEulerAngles({30, 45, 60});
    // A quaternion product acts from right to left: z is applied first, then x, then y.
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_TRUE(VecNear(t.eulerAngles(), {30, 45, 60}, 1e-3f));
}

TEST_F(TransformTest, EulerReadBackIsWrappedToPositiveDegrees) {
    auto& t = scene.CreateGameObject("A").transform();
    t.SetEulerAngles({0, -90, 0});
    // Angles read back lie on the positive side: -90 + 360 = 270. Code that compares them with
    // negative angles has to unwrap them first.
    EXPECT_TRUE(VecNear(t.eulerAngles(), {0, 270, 0}, 1e-3f));
    t.SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(t.eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    auto& parent = scene.CreateGameObject("P").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2.0f));

    auto& kept = scene.CreateGameObject("K").transform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    EXPECT_TRUE(VecNear(kept.position(), {1, 2, 3}));
    // The world scale is kept too. Under a parent scaled by 2 the local scale has to become 0.5.
    EXPECT_TRUE(VecNear(kept.lossyScale(), {1, 1, 1}));

    auto& local = scene.CreateGameObject("L").transform();
    // Without a parent, world and local position are the same, so this also sets the local value
    // that the next call must keep.
    local.SetPosition({0, 0, 1});
    local.SetParent(&parent, false);
    EXPECT_TRUE(VecNear(local.localPosition(), {0, 0, 1}));
    EXPECT_TRUE(VecNear(local.position(), {12, 0, 0}));  // parent's +z is world +x, scaled by 2
}

TEST_F(TransformTest, DirectionsAndPointsRoundTripThroughTheHierarchy) {
    auto& parent = scene.CreateGameObject("P").transform();
    parent.SetPosition({0, 5, 0});
    parent.SetEulerAngles({0, 90, 0});
    auto& child = parent.gameObject().CreateChild("C").transform();
    child.SetLocalPosition({0, 0, 2});
    // Directions are only turned. The parent's height of 5 and the child's offset of 2 must not
    // appear in the result.
    EXPECT_TRUE(VecNear(child.TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(VecNear(child.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    // The child is at (2, 5, 0) in the world. Taking off the parent's position leaves (2, 0, 0),
    // and undoing the yaw turns that into (0, 0, 2), the local position set above.
    EXPECT_TRUE(VecNear(parent.InverseTransformPoint(child.position()), {0, 0, 2}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTarget) {
    auto& t = scene.CreateGameObject("A").transform();
    t.SetPosition({0, 3, -6});
    // The argument is a point, not a direction: (0, 3, 4) - (0, 3, -6) = (0, 0, 10), which is
    // straight along +z.
    t.LookAt(glm::vec3(0, 3, 4));
    EXPECT_TRUE(VecNear(t.forward(), {0, 0, 1}));
    t.LookAt(glm::vec3(10, 3, -6));
    EXPECT_TRUE(VecNear(t.forward(), {1, 0, 0}));
    // Target and object are at the same height, so the turn is pure yaw and up stays exactly +y.
    EXPECT_TRUE(VecNear(t.up(), {0, 1, 0}));
}

}  // namespace
}  // namespace hh
