// A whole frame of the developer scene at 540 x 960: the engine's step (input, physics, the run's
// components, tweens) and the rendering of the scene and its HUD. As in the game's loop the buffers are
// swapped and the CPU prepares the next frame while the rasteriser draws the last one. "fps" is the frame
// rate that implies. The same scene stepped without rendering shows what the rendering costs. Compare
// `taskset -c 0,1` runs against the target of 60 on two cores.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "content/scenes/SandboxScene.h"
#include "core/Assets.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/view/RenderSystem.h"

namespace {

// The run ends (stamina gone) after about 40 s; the scene is built afresh well before that.
constexpr int kFramesPerRun = 1200;

struct SandboxBench {
    hh::MemoryPreferenceStore store;
    hh::Assets assets;
    std::unique_ptr<hh::Engine> engine;
    hh::RenderSystem* render = nullptr;
    std::string error;

    explicit SandboxBench(hh::Renderer* renderer) {
        if (!hh::PrepareGameAssets(assets, HH_CONTENT_DIR, error)) return;
        assets.single<hh::GameKeysAsset>().SetStore(&store);
        engine = std::make_unique<hh::Engine>();
        hh::PhysicsSystem::Install(*engine);
        if (renderer != nullptr) {
            render = &engine->AddSystem<hh::RenderSystem>(*renderer, [] { return glm::ivec2(540, 960); });
        }
        engine->scenes.Register("Sandbox",
                                [this](hh::Scene& scene) { hh::BuildSandboxScene(scene, assets); });
        engine->scenes.LoadSceneNow("Sandbox");
    }
};

void RunSandbox(benchmark::State& state, bool rendered) {
    hh::GlRenderer* renderer = nullptr;
    if (rendered) {
        hh::bench::BenchWindow& context = hh::bench::SharedBenchWindow();
        if (!context.renderer) {
            state.SkipWithError(context.error.c_str());
            return;
        }
        renderer = context.renderer.get();
    }
    SandboxBench bench(renderer);
    if (!bench.engine) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kFramesPerRun == 0) {
            state.PauseTiming();
            bench.engine->scenes.LoadSceneNow("Sandbox");
            state.ResumeTiming();
        }
        bench.engine->StepFixed();
        if (renderer != nullptr) {
            hh::bench::SharedBenchWindow().window->SwapBuffers();
            renderer->LimitFramesInFlight(1);
        }
    }
    if (renderer != nullptr) renderer->Finish();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (renderer != nullptr) {
        const hh::FrameStats stats = renderer->lastFrameStats();
        state.counters["drawn"] = stats.meshInstances;
        state.counters["sprites"] = stats.sprites;
        state.counters["texts"] = stats.texts;
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["vertices"] = stats.vertices;
    }
    bench.engine->scenes.UnloadActive();
}

void BM_RenderSandboxFrame(benchmark::State& state) { RunSandbox(state, true); }
BENCHMARK(BM_RenderSandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SandboxFrameHeadless(benchmark::State& state) { RunSandbox(state, false); }
BENCHMARK(BM_SandboxFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
