/*
 * Measures the tween system alone: the scene and its tweens are built once, outside the timed
 * loop, which then advances them directly without stepping the rest of the engine.
 */
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace {

// 10,000 live move tweens on 10,000 transforms; each iteration is one advance of all of them.
void BM_TweenAdvance10k(benchmark::State& state) {
    constexpr int kCount = 10000;
    hh::Engine engine;
    hh::Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    for (int i = 0; i < kCount; ++i) {
        hh::Transform& t = scene.CreateGameObject("Mover").transform();
        // Endless yoyo loops keep the tweens alive, so later iterations do the same work as early
        // ones.
        hh::Tween::Move(t, glm::vec3(static_cast<float>(i), 1.0f, -2.0f), 2.0f)
            .SetEase(hh::Ease::InOutQuad)
            .SetLoops(-1, hh::LoopType::Yoyo);
    }
    engine.StepFixed();
    for (auto _ : state) {
        engine.tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // Reports throughput per tween, not per advance.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenAdvance10k);

}  // namespace
