// Cost of a whole engine frame of a scene with a runner on a course of box colliders, through the
// physics components. The physics part of the frame only visits what moved; colliders that stay
// put cost it nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class BenchRunner : public Component {
  public:
    float start = 0.0f;
    float end = 0.0f;
    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        const glm::vec3 feet = transform().position();
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast(feet + glm::vec3(0.0f, 0.2f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 0.4f));
        fallSpeed = controller->isGrounded() ? -1.0f : fallSpeed - 2.5f * 9.81f * kDt;
        controller->Move(glm::vec3(0.0f, fallSpeed, 6.0f) * kDt);
        if (transform().position().z > end) transform().SetPosition({0.0f, 0.1f, start});
    }
    float fallSpeed = 0.0f;
};

void BM_SceneRunnerFrame(benchmark::State& state) {
    Engine engine;
    PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    const int boxes = static_cast<int>(state.range(0));
    // Segments of ten boxes: eight ground pieces and two coins, under one segment root each.
    for (int i = 0; i < boxes / 10; ++i) {
        GameObject& segment = scene.CreateGameObject("Segment" + std::to_string(i));
        for (int j = 0; j < 8; ++j) {
            GameObject& piece = scene.CreateGameObject("Ground", &segment.transform());
            piece.transform().SetLocalPosition({0.0f, -0.25f, j * 1.5f + 0.75f});
            piece.AddComponent<BoxCollider>().SetSize({4.0f, 0.5f, 1.5f});
        }
        for (int j = 0; j < 2; ++j) {
            GameObject& coin = scene.CreateGameObject("Coin", &segment.transform());
            coin.transform().SetLocalPosition({0.0f, 0.5f, 3.0f + j * 6.0f});
            auto& box = coin.AddComponent<BoxCollider>();
            box.SetSize(glm::vec3(0.4f));
            box.SetIsTrigger(true);
        }
        segment.transform().SetPosition({0.0f, 0.0f, i * 12.0f});  // placed after it was built
    }
    const int segments = boxes / 10;
    const float start = (segments / 2 - 2) * 12.0f + 0.5f;
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.transform().SetPosition({0.0f, 0.1f, start});
    runner.AddComponent<CharacterController>().SetCenter({0.0f, 0.5f, 0.0f});
    auto& walk = runner.AddComponent<BenchRunner>();
    walk.start = start;
    walk.end = start + 4.0f * 12.0f - 1.0f;
    for (int i = 0; i < 5; ++i) engine.StepFixed();  // settle, balance the tree

    for (auto _ : state) engine.StepFixed();
    state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(BM_SceneRunnerFrame)->Arg(100)->Arg(5000);

}  // namespace
}  // namespace hh
