// The engine installs its parts as the current ones of their layers: Time, coroutines, tweens and the
// systems' lookups follow the newest engine, and fall back to the one it replaced when it goes.

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace hh {
namespace {

// Holds the addresses of one engine's parts. The defaulted comparison is by identity, so equal
// means the very same objects, and a default value means that no engine is current.
struct CurrentParts {
    Clock* clock = nullptr;
    TaskScheduler* tasks = nullptr;
    TweenEngine* tweens = nullptr;
    FrameHost* host = nullptr;
    bool operator==(const CurrentParts&) const = default;
};

CurrentParts Now() {
    return {Clock::Current(), TaskScheduler::Current(), TweenEngine::Current(), FrameHost::Current()};
}

// Keeps the field order of Now(), so that the two results can be compared directly.
CurrentParts PartsOf(Engine& engine) { return {&engine.clock, &engine.tasks, &engine.tweens, &engine}; }

TEST(EngineTest, TheNewestEngineIsCurrentInEveryLayerUntilItGoes) {
    // A leftover engine would spoil every later comparison, so the test stops here if one exists.
    ASSERT_EQ(Now(), CurrentParts{}) << "no engine exists before the test";
    auto outer = std::make_unique<Engine>();
    EXPECT_EQ(Now(), PartsOf(*outer));
    EXPECT_EQ(&Engine::Get(), outer.get());

    auto inner = std::make_unique<Engine>();
    EXPECT_EQ(Now(), PartsOf(*inner));
    EXPECT_EQ(&Engine::Get(), inner.get());

    // The engines go in the reverse order of their making, and each step must bring back the state
    // before it.
    inner.reset();
    EXPECT_EQ(Now(), PartsOf(*outer));
    EXPECT_EQ(&Engine::Get(), outer.get());

    outer.reset();
    EXPECT_EQ(Now(), CurrentParts{});
    EXPECT_FALSE(Engine::HasCurrent());
}

// Suspends once, so the task is still waiting when the test counts it.
Task WaitsOneFrame() { co_await NextFrame(); }

TEST(EngineTest, TimeTasksTweensAndSystemsReachTheCurrentEngine) {
    Engine outer;
    PhysicsSystem& outerPhysics = PhysicsSystem::Install(outer);
    // Two frames here against one on the inner engine let Time::frameCount() show which clock
    // answers.
    outer.StepFixed();
    outer.StepFixed();
    {
        Engine inner;
        EXPECT_EQ(PhysicsSystem::Current(), nullptr) << "the inner engine has no physics of its own";
        PhysicsSystem& innerPhysics = PhysicsSystem::Install(inner);
        AudioSystem& innerAudio = AudioSystem::Install(inner, AudioSettings{.silent = true});
        EXPECT_EQ(PhysicsSystem::Current(), &innerPhysics);
        EXPECT_EQ(AudioSystem::Current(), &innerAudio);

        Scene& scene = inner.scenes.CreateEmptyActive("Inner");
        GameObject& object = scene.CreateGameObject("Mover");
        inner.StepFixed();
        EXPECT_EQ(Time::frameCount(), 1u);

        Tween::Move(object.transform(), glm::vec3(1.0f), 1.0f);
        object.AddComponent<Component>().StartCoroutine(WaitsOneFrame());
        // Neither call names an engine; the counts show that both landed in the inner one.
        EXPECT_EQ(inner.tweens.activeCount(), 1u);
        EXPECT_EQ(outer.tweens.activeCount(), 0u);
        EXPECT_EQ(inner.tasks.count(), 1u);
        EXPECT_EQ(outer.tasks.count(), 0u);
    }
    // The inner engine has just been destroyed with its systems. Physics falls back to the outer
    // engine's, while audio is null because the outer engine was given none.
    EXPECT_EQ(PhysicsSystem::Current(), &outerPhysics);
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(Time::frameCount(), 2u);
    // Writing through Time must reach the outer clock too, not just reading.
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(outer.clock.timeScale, 0.5f);
}

}  // namespace
}  // namespace hh
