// Renders the representative gameplay frame of RenderBenchScene.h at 540 x 960, offscreen when there is
// no display. "fps" is the frame rate the measured time per frame implies (GPU work included: each frame
// waits for the renderer to finish). Compare `taskset -c 0,1` runs against the target of 60 on two cores.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "RenderBenchScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace {

struct BenchContext {
    std::unique_ptr<hh::Window> window;
    std::unique_ptr<hh::GlRenderer> renderer;
    std::string error;
};

BenchContext& Context() {
    static BenchContext context = [] {
        BenchContext c;
        hh::WindowSettings settings;
        settings.hidden = true;
        settings.resizable = false;
        settings.offscreenWhenNoDisplay = true;
        c.window = hh::Window::Create(settings, c.error);
        if (c.window) c.renderer = hh::GlRenderer::Create({}, c.error);
        return c;
    }();
    return context;
}

void RenderFrames(benchmark::State& state, const std::function<void(hh::FrameSettings&)>& adjust) {
    BenchContext& context = Context();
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
        renderer.Finish();
        t += 1.0f / 60.0f;
    }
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

// The same frame with the four-lookup shadow filter, for choosing the default.
void BM_RenderSceneFrameSmoothShadows(benchmark::State& state) {
    RenderFrames(state, [](hh::FrameSettings& frame) { frame.shadow.filter = hh::ShadowFilter::Smooth; });
}
BENCHMARK(BM_RenderSceneFrameSmoothShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderSceneFrameNoShadows(benchmark::State& state) {
    RenderFrames(state, [](hh::FrameSettings& frame) { frame.shadow.enabled = false; });
}
BENCHMARK(BM_RenderSceneFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
