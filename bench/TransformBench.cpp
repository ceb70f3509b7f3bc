// Cost of world reads at the end of a chain of transforms `depth` long (the carried pile, a body's
// bones): a read with nothing changed since the last one, and a read after the chain's root moved.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

std::vector<Transform*> BuildChain(Scene& scene, int depth) {
    std::vector<Transform*> chain{&scene.CreateGameObject("link0").transform()};
    for (int i = 1; i < depth; ++i) {
        Transform& t = scene.CreateGameObject("link" + std::to_string(i), chain.back()).transform();
        t.SetLocalPosition({0.0f, 0.07f, 0.0f});
        t.SetLocalEulerAngles({0.0f, 3.0f, 0.0f});
        chain.push_back(&t);
    }
    return chain;
}

void BM_TransformReadUnchanged(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    const std::vector<Transform*> chain = BuildChain(scene, static_cast<int>(state.range(0)));
    const Transform& end = *chain.back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(end.position());
        benchmark::DoNotOptimize(end.rotation());
    }
}
BENCHMARK(BM_TransformReadUnchanged)->Arg(1)->Arg(8)->Arg(32);

void BM_TransformReadAfterRootMoved(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    const std::vector<Transform*> chain = BuildChain(scene, static_cast<int>(state.range(0)));
    Transform& root = *chain.front();
    const Transform& end = *chain.back();
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.01f;
        root.SetLocalPosition({0.0f, 0.0f, z});
        benchmark::DoNotOptimize(end.position());
        benchmark::DoNotOptimize(end.rotation());
    }
}
BENCHMARK(BM_TransformReadAfterRootMoved)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
}  // namespace hh
