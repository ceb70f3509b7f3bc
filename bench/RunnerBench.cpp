// Cost of an engine frame with the real runner (movement, slope handler, stamina) running on a flat
// course of many slabs. The runner is put back to the start before it reaches the end, and its stamina
// is topped up, so every measured frame is a running frame.

#include <benchmark/benchmark.h>

#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

constexpr float kSlabLength = 4.0f;

void BM_RunnerComponentsFrame(benchmark::State& state) {
    Assets assets;
    CreateSharedAssets(assets);
    auto& character = assets.get<PlayerCredentialsAsset>("Character1");
    character.OriginalStamina = 1e6f;
    assets.single<PlayersContainerAsset>().players = {&character};
    CreateRunnerTemplates(assets);

    Engine engine;
    PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    const int slabs = static_cast<int>(state.range(0));
    for (int i = 0; i < slabs; ++i) {
        GameObject& slab = scene.CreateGameObject("Slab" + std::to_string(i));
        slab.transform().SetPosition({0.0f, -0.25f, (static_cast<float>(i) + 0.5f) * kSlabLength});
        slab.AddComponent<BoxCollider>().SetSize({3.0f, 0.5f, kSlabLength});
    }
    GameObject& runner = scene.Instantiate(*character.template_);
    const glm::vec3 start{0.0f, 0.0f, 1.0f};
    runner.transform().SetPosition(start);
    assets.single<GameStatesAsset>().SetGamePlayState();
    for (int i = 0; i < 5; ++i) engine.StepFixed();  // start, settle on the ground

    const float end = static_cast<float>(slabs) * kSlabLength - 2.0f;
    for (auto _ : state) {
        engine.StepFixed();
        if (runner.transform().position().z > end) {
            state.PauseTiming();
            runner.transform().SetPosition(start);
            state.ResumeTiming();
        }
    }
    state.counters["slabs"] = static_cast<double>(slabs);
}
BENCHMARK(BM_RunnerComponentsFrame)->Arg(8)->Arg(2000);

}  // namespace
}  // namespace hh
