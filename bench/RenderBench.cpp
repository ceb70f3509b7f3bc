// Renders the representative gameplay frame of RenderBenchScene.h at 540 x 960, offscreen when there is
// no display. "fps" is the frame rate the measured time per frame implies (GPU work included: as in the
// game's loop, buffers are swapped and the next frame is prepared while the last one is drawn). Compare
// `taskset -c 0,1` runs against the target of 60 on two cores.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "RenderBenchScene.h"

namespace {

void RenderFrames(benchmark::State& state, const std::function<void(hh::FrameSettings&)>& adjust) {
    hh::bench::BenchWindow& context = hh::bench::SharedBenchWindow();
    if (!context.renderer) {
        state.SkipWithError(context.error.c_str());
        return;
    }
    hh::GlRenderer& renderer = *context.renderer;
    const glm::ivec2 viewport(540, 960);
    float t = 0.0f;
    hh::bench::SceneCounts counts;
    for (auto _ : state) {
        counts = hh::bench::DrawBenchFrame(renderer, t, viewport, adjust);
        context.window->SwapBuffers();
        renderer.LimitFramesInFlight(1);
        t += 1.0f / 60.0f;
    }
    renderer.Finish();
    const hh::FrameStats stats = renderer.lastFrameStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = counts.meshes;
    state.counters["drawn"] = stats.meshInstances;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
}

void BM_RenderSceneFrame(benchmark::State& state) {
    RenderFrames(state, [](hh::FrameSettings&) {});
}
BENCHMARK(BM_RenderSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame with the one-lookup shadow filter, for what the smooth default costs.
void BM_RenderSceneFrameBilinearShadows(benchmark::State& state) {
    RenderFrames(state, [](hh::FrameSettings& frame) { frame.shadow.filter = hh::ShadowFilter::Bilinear; });
}
BENCHMARK(BM_RenderSceneFrameBilinearShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderSceneFrameNoShadows(benchmark::State& state) {
    RenderFrames(state, [](hh::FrameSettings& frame) { frame.shadow.enabled = false; });
}
BENCHMARK(BM_RenderSceneFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
