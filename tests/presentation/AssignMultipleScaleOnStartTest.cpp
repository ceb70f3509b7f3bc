/*
 * Checks a component that sets several objects to a start scale and grows them to an end scale,
 * one after another. The tests begin it with AssignScales or by activating its panel, step the
 * engine, and then look at what hiding the panel and destroying the component do to scalings
 * already under way.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/AssignMultipleScaleOnStart.h"

namespace hh {
namespace {

class AssignMultipleScaleOnStartTest : public ::testing::Test {
  protected:
    AssignMultipleScaleOnStartTest() {
        scene.BeginBatch();
        GameObject& panel = scene.CreateGameObject("Panel");
        grow = &panel.AddComponent<AssignMultipleScaleOnStart>();
        // The loop variable is a reference to the pointer, so the assignment fills the array
        // itself.
        for (Transform*& item : items) {
            item = &panel.CreateChild("Item").transform();
            grow->ObjToScale.emplace_back(item);
        }
        grow->ScaleStart = glm::vec3(0.5f);
        grow->ScaleEnd = glm::vec3(1.5f);
        // This acts as a duration in seconds: 0.25 s into a scaling the object is halfway, at 1.0.
        grow->speed = 0.5f;
        grow->initialDelay = 0.1f;
        grow->DelayFactor = 0.25f;
        scene.EndBatch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AssignMultipleScaleOnStart* grow = nullptr;
    std::array<Transform*, 3> items{};
};

TEST_F(AssignMultipleScaleOnStartTest, EachElementStartsSmallAndGrowsInItsTurn) {
    EXPECT_EQ(grow->ScaleEnd, glm::vec3(1.5f));
    // A scale far from the start value shows that AssignScales resets the object at once, before
    // its delay has passed.
    items[1]->SetLocalScale(glm::vec3(4.0f));
    grow->AssignScales();
    for (Transform* item : items) EXPECT_EQ(item->localScale(), glm::vec3(0.5f));
    Frames(21);  // 0.35 s: 0.25 s and 0 s into the scalings begun at 0.1 and 0.35 s
    EXPECT_NEAR(items[0]->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(items[1]->localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(items[2]->localScale().x, 0.5f, 1e-3f);
    Frames(60);
    for (Transform* item : items) EXPECT_NEAR(item->localScale().y, 1.5f, 1e-4f);
}

TEST_F(AssignMultipleScaleOnStartTest, DeactivationLeavesTheScalingRunningDestructionPausesIt) {
    grow->OnEnableBool = true;
    GameObject& panel = grow->gameObject();
    panel.SetActive(false);
    panel.SetActive(true);  // runs on activation
    EXPECT_EQ(items[2]->localScale(), glm::vec3(0.5f));
    Frames(12);
    panel.SetActive(false);
    Frames(3);
    // 15 frames are 0.25 s, less the 0.1 s delay 0.15 s; growing by 1 in 0.5 s is 2 per second, so
    // the scale is 0.8.
    EXPECT_NEAR(items[0]->localScale().x, 0.5f + 2.0f * 0.15f, 1e-3f) << "still growing while hidden";

    scene.Destroy(*grow);
    Frames(1);  // destroyed at the end of this frame, which still scales
    const float held = items[0]->localScale().x;
    Frames(30);
    EXPECT_EQ(items[0]->localScale().x, held);
    // Its scaling was due at 0.6 s, or frame 36, and 46 frames have passed, so destruction also
    // stops those still waiting.
    EXPECT_EQ(items[2]->localScale(), glm::vec3(0.5f));
}

}  // namespace
}  // namespace hh
