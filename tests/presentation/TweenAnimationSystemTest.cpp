/*
 * Plays looping position, rotation and scale tweens on one child object and samples its transform
 * at chosen moments. Each test adds a component through a helper that sets linear easing, so the
 * expected values are plain proportions of the way between start and end. Time moves only through
 * fixed engine steps, which makes the sampled moments repeatable. The parent matters only to the
 * position test, where it tells world space from parent space.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/TweenAnimationSystem.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

class TweenAnimationSystemTest : public ::testing::Test {
  protected:
    // A component that does not play on its own, configured by the test and then woken.
    TweenAnimationSystem& Add(GameObject& object, bool playOnEnable = false) {
        // The batch holds back the component's waking until PlayOnEnable is set; woken earlier, it
        // would act on the default instead.
        scene.BeginBatch();
        auto& effect = object.AddComponent<TweenAnimationSystem>();
        effect.PlayOnEnable = playOnEnable;
        effect.ease = Ease::Linear;
        scene.EndBatch();
        return effect;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 0.1 s gives 6 frames.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) engine.StepFixed();
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& object = parent.CreateChild("Object");
    Transform& t = object.transform();
};

TEST_F(TweenAnimationSystemTest, WithEveryAnimationOffPlayDoesNothing) {
    auto& effect = Add(object);
    effect.Movement = {1.0f, 2.0f, 3.0f};
    effect.Rotation_ = {0.0f, 90.0f, 0.0f};
    effect.Scale = {2.0f, 2.0f, 2.0f};
    effect.PlayAnimation();
    EXPECT_FALSE(Tween::IsTweening(t));
    Seconds(1.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

// Movement is a destination, not an offset. With the parent at x = 5, (0, 2, 0) means (5, 2, 0) in
// the world when local, and (0, 2, 0) itself otherwise. After the half-second delay one pass takes
// a second, so the samples at 0.5, 1, 1.5 and 2 s see the start, the middle, the end and the
// middle again.
TEST_F(TweenAnimationSystemTest, MovesBackAndForthAfterItsDelayInWorldOrParentSpace) {
    parent.transform().SetPosition({5.0f, 0.0f, 0.0f});
    for (const bool local : {true, false}) {
        t.SetLocalPosition(glm::vec3(0.0f));
        auto& effect = Add(object);
        effect.enablePositionAnimation = true;
        effect.LocalPosition = local;
        effect.Movement = {0.0f, 2.0f, 0.0f};
        effect.PositionDelay = 0.5f;
        effect.PlayAnimation();
        const glm::vec3 start = t.position();
        const glm::vec3 end = local ? glm::vec3(5.0f, 2.0f, 0.0f) : glm::vec3(0.0f, 2.0f, 0.0f);
        Seconds(0.5f);
        EXPECT_TRUE(VecNear(t.position(), start, 1e-3f));
        Seconds(0.5f);
        EXPECT_TRUE(VecNear(t.position(), (start + end) * 0.5f, 1e-3f));
        Seconds(0.5f);
        EXPECT_TRUE(VecNear(t.position(), end, 1e-3f));
        Seconds(0.5f);
        EXPECT_TRUE(VecNear(t.position(), (start + end) * 0.5f, 1e-3f));  // and back: yoyo by default
        effect.StopAnimation();
        // The first pass removes its component so that two effects never drive the same transform
        // in the second.
        scene.Destroy(effect);
        Seconds(0.1f);
    }
}

// The speeds act as durations in seconds. After 1 s of 2 the turn has gone 45 degrees back from 0,
// which reads as 315. The scale is then halfway; at 2.5 s it is 0.5 s into its second pass, a
// quarter of the way: (1.25, 1.5, 1).
TEST_F(TweenAnimationSystemTest, RotatesTheShortWayAndScalesWithItsOwnLoopKind) {
    auto& effect = Add(object);
    effect.enableRotationAnimation = true;
    effect.Rotation_ = {0.0f, 270.0f, 0.0f};  // the short way is a quarter turn back
    effect.rotationSpeed = 2.0f;
    effect.enableScaleAnimation = true;
    effect.Scale = {2.0f, 3.0f, 1.0f};
    effect.scaleSpeed = 2.0f;
    effect.ScaleLoopType = LoopType::Restart;
    effect.PlayAnimation();
    Seconds(1.0f);
    EXPECT_NEAR(t.eulerAngles().y, 315.0f, 0.05f);
    EXPECT_TRUE(VecNear(t.localScale(), {1.5f, 2.0f, 1.0f}, 1e-3f));
    Seconds(1.5f);
    EXPECT_TRUE(VecNear(t.localScale(), {1.25f, 1.5f, 1.0f}, 1e-3f));  // started over
}

// Reactivation does not resume the old tween. The new pass takes a full second from z = 2 to the
// same goal of 4, so half a second later it stands at 3, where resuming would have reached 4.
TEST_F(TweenAnimationSystemTest, PlaysOnActivationPausesOnDeactivationAndPlaysAfreshFromWhereItIs) {
    auto& effect = Add(object, true);
    effect.enablePositionAnimation = true;
    effect.LocalPosition = true;
    effect.Movement = {0.0f, 0.0f, 4.0f};
    effect.PositionLoopType = LoopType::Restart;
    object.SetActive(false);  // woke active: playing already; now paused
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f)) << "paused before it moved";

    object.SetActive(true);
    Seconds(0.5f);
    EXPECT_TRUE(VecNear(t.localPosition(), {0.0f, 0.0f, 2.0f}, 1e-3f));
    object.SetActive(false);
    Seconds(0.5f);
    EXPECT_TRUE(VecNear(t.localPosition(), {0.0f, 0.0f, 2.0f}, 1e-3f));
    object.SetActive(true);  // a new pass from z = 2
    Seconds(0.5f);
    EXPECT_TRUE(VecNear(t.localPosition(), {0.0f, 0.0f, 3.0f}, 1e-3f));

    effect.StopAnimation();
    Seconds(0.5f);
    EXPECT_TRUE(VecNear(t.localPosition(), {0.0f, 0.0f, 3.0f}, 1e-3f));
}

}  // namespace
}  // namespace hh
