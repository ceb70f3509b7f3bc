#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Task.h"

namespace {

hh::Task Loop(float wait, long* resumes) {
    for (;;) {
        if (wait > 0.0f) {
            co_await hh::WaitForSeconds(wait);
        } else {
            co_await hh::NextFrame();
        }
        ++*resumes;
    }
}

class Host : public hh::Component {};

// 1,000 live delayed tasks owned by a component; each iteration is one frame of the engine.
// Argument: frames between resumes of one task (0: every frame).
void BM_TaskScheduler(benchmark::State& state) {
    constexpr int kTasks = 1000;
    const auto framesBetween = static_cast<int>(state.range(0));
    hh::Engine engine;
    hh::Scene& scene = engine.scenes.CreateEmptyActive("Bench");
    Host& host = scene.CreateGameObject("Host").AddComponent<Host>();
    long resumes = 0;
    for (int i = 0; i < kTasks; ++i) {
        // Staggered starts so that waiting tasks wake on different frames.
        const float wait = static_cast<float>(framesBetween) / 60.0f;
        host.StartCoroutine(Loop(wait, &resumes));
        if (framesBetween > 0 && i % (kTasks / framesBetween) == 0) engine.StepFixed();
    }
    engine.StepFixed();
    for (auto _ : state) engine.StepFixed();
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(resumes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TaskScheduler)->Arg(0)->Arg(6);

}  // namespace
