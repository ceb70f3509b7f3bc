// A frame of the gameplay scene at 540 x 960 during a run (the bot plays it: out, turn back, home, and
// again), the engine's step and the rendering of the scene and its HUD. As in the game's own loop the
// CPU prepares the next frame while the rasteriser draws the last: each frame swaps the window's
// buffers and waits only for the frame before it. (With two in flight, frames bunch up on two cores:
// every third one waits for two, which shows as a p99 twice the median.) Counters: the median and the
// 99th percentile frame in milliseconds, the frame rate, and the process's CPU time per frame. The
// "Waited" variant finishes every frame before the next starts (no overlap), for comparison.
//
// The goals: 60 FPS with p99 within 16.7 ms pinned to two cores (`taskset -c 10-11`), 240 FPS on all.

#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "FrameTimes.h"
#include "GameplayBench.h"

namespace {

constexpr int kFramesInFlight = 1;

void RenderGameplay(benchmark::State& state, bool overlap, const hh::RenderSystemSettings& settings = {}) {
    hh::bench::BenchWindow& context = hh::bench::SharedBenchWindow();
    if (!context.renderer) {
        state.SkipWithError(context.error.c_str());
        return;
    }
    hh::GlRenderer& renderer = *context.renderer;
    hh::bench::GameplayBench game(&renderer, settings);
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    auto frame = [&] {
        game.Step();
        context.window->SwapBuffers();
        if (overlap) {
            renderer.LimitFramesInFlight(kFramesInFlight);
        } else {
            renderer.Finish();
        }
    };
    hh::bench::FrameTimes times;
    for (auto _ : state) {
        // Menu, pop-ups and the reload between runs are stepped but not measured.
        for (int i = 0; i < 100'000 && !game.running(); ++i) frame();
        times.BeginCpu();
        const auto start = hh::bench::FrameTimes::Clock::now();
        frame();
        const auto took = hh::bench::FrameTimes::Clock::now() - start;
        times.EndCpu();
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        times.Add(took);
    }
    renderer.Finish();
    times.Report(state);
    const hh::FrameStats stats = renderer.lastFrameStats();
    state.counters["drawn"] = stats.meshInstances;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
}

void BM_RenderGameplayFrame(benchmark::State& state) { RenderGameplay(state, true); }
BENCHMARK(BM_RenderGameplayFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

// Without shadows, to see what they cost.
void BM_RenderGameplayFrameNoShadows(benchmark::State& state) {
    hh::RenderSystemSettings settings;
    settings.frame.shadow.enabled = false;
    RenderGameplay(state, true, settings);
}
BENCHMARK(BM_RenderGameplayFrameNoShadows)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

// With the one-lookup shadow filter, for what the smooth one costs.
void BM_RenderGameplayFrameBilinearShadows(benchmark::State& state) {
    hh::RenderSystemSettings settings;
    settings.frame.shadow.filter = hh::ShadowFilter::Bilinear;
    RenderGameplay(state, true, settings);
}
BENCHMARK(BM_RenderGameplayFrameBilinearShadows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(5.0);

void BM_RenderGameplayFrameWaited(benchmark::State& state) { RenderGameplay(state, false); }
BENCHMARK(BM_RenderGameplayFrameWaited)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

}  // namespace
