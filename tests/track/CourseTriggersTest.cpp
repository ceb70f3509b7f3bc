// The generic tag trigger and the tutorial trigger: who sets them off, and that they fire on every
// entry. Entries are delivered by the physics layer as a capsule walks through them.

#include <gtest/gtest.h>

#include <string>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "track/TriggerBasedOnDelegateEvent.h"
#include "track/TutorialTrigger.h"

namespace hh {
namespace {

class Counter : public Component {
  public:
    int raised = 0;
    void Count() { ++raised; }
};

class CourseTriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        counter = &scene.CreateGameObject("Listener").AddComponent<Counter>();
        channel.Subscribe(counter, &Counter::Count);
    }

    // A trigger gate across the line x = 0 at z = 0.
    GameObject& Gate() {
        GameObject& gate = scene.CreateGameObject("Gate");
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({4.0f, 4.0f, 0.5f});
        box.SetIsTrigger(true);
        return gate;
    }

    // A capsule standing at z, tagged `tag`.
    CharacterController& Walker(const std::string& tag, float z) {
        GameObject& w = scene.CreateGameObject(tag + "Walker");
        w.tag = tag;
        w.transform().SetPosition({0.0f, 0.0f, z});
        return w.AddComponent<CharacterController>();
    }

    // Walks the capsule from z = -2 to +2 and back, `times` times.
    void WalkThrough(CharacterController& walker, int times) {
        engine.StepFixed();
        for (int i = 0; i < times; ++i) {
            for (float dir : {1.0f, -1.0f}) {
                for (int f = 0; f < 40; ++f) {
                    walker.Move({0.0f, 0.0f, dir * 0.1f});
                    engine.StepFixed();
                }
            }
        }
    }

    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    DelegateEventAsset channel;
    Counter* counter = nullptr;
};

TEST_F(CourseTriggerTest, TagTriggerRaisesOnEveryEntryOfAnObjectWithItsTagOnly) {
    auto& trigger =
        Gate().AddComponent<TriggerBasedOnDelegateEvent>(TriggerBasedOnDelegateEvent::Links{channel});
    EXPECT_EQ(trigger.Tag_, "Player");

    WalkThrough(Walker("Coin", -2.0f), 1);
    EXPECT_EQ(counter->raised, 0) << "only the runner sets off a default trigger";

    // Out and back crosses the gate twice: two entries, two raises. It has no memory.
    WalkThrough(Walker("Player", -2.0f), 2);
    EXPECT_EQ(counter->raised, 4);
}

TEST_F(CourseTriggerTest, TagTriggerWithAnotherTagIgnoresTheRunner) {
    auto& trigger =
        Gate().AddComponent<TriggerBasedOnDelegateEvent>(TriggerBasedOnDelegateEvent::Links{channel});
    trigger.Tag_ = "Coin";
    WalkThrough(Walker("Player", -2.0f), 1);
    EXPECT_EQ(counter->raised, 0);
    WalkThrough(Walker("Coin", -2.0f), 1);
    EXPECT_EQ(counter->raised, 2);
}

TEST_F(CourseTriggerTest, TutorialTriggerTellsTheTutorialOnEveryRunnerEntry) {
    Gate().AddComponent<TutorialTrigger>(TutorialTrigger::Links{channel});
    WalkThrough(Walker("Mud", -2.0f), 1);
    EXPECT_EQ(counter->raised, 0);
    WalkThrough(Walker("Player", -2.0f), 2);
    EXPECT_EQ(counter->raised, 4);
}

TEST_F(CourseTriggerTest, AChannelNobodyHearsIsSkipped) {
    DelegateEventAsset unheard;
    Gate().AddComponent<TriggerBasedOnDelegateEvent>(TriggerBasedOnDelegateEvent::Links{unheard});
    WalkThrough(Walker("Player", -2.0f), 1);
    EXPECT_EQ(counter->raised, 0);
}

}  // namespace
}  // namespace hh
