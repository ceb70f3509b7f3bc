/*
 * Runs one engine's frame and its lifetime. Step advances the clock first, then passes the
 * resulting times to systems, the active scene, tasks and tweens in turn. The constructor and
 * destructor move g_current and the layers' own current pointers together, through InstallCurrent.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <cassert>

namespace hh {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings s) : settings(s), previous_(g_current) {
    g_current = this;
    InstallCurrent(this);
}

Engine::~Engine() {
    // Runs first so that pause hooks and scene unloading still find the systems, tasks and tweens
    // cleared below.
    Shutdown();
    // Systems may hold scene-facing state; drop them before the scene manager's members go.
    ClearSystems();
    tweens.Clear();
    tasks.StopAll();
    if (g_current == this) {
        g_current = previous_;
        InstallCurrent(previous_);
    }
}

void Engine::InstallCurrent(Engine* engine) {
    Clock::SetCurrent(engine ? &engine->clock : nullptr);
    TaskScheduler::SetCurrent(engine ? &engine->tasks : nullptr);
    TweenEngine::SetCurrent(engine ? &engine->tweens : nullptr);
    FrameHost::SetCurrent(engine);
}

Engine& Engine::Get() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Step(float unscaledDeltaTime) {
    // With the default limit of 0.1, a 0.5 s stall advances 0.1 s; a negative time becomes 0.
    const float dt = std::clamp(unscaledDeltaTime, 0.0f, settings.maxDeltaTime);
    clock.Advance(dt);
    tasks.SetClock(clock.time, clock.unscaledTime, clock.frameCount);
    tweens.BeginFrame();

    RunSystems(FramePhase::Input, scenes.active(), clock.unscaledDeltaTime);
    RunSystems(FramePhase::Physics, scenes.active(), clock.deltaTime);
    if (Scene* scene = scenes.active()) scene->RunStartAndUpdate();
    tasks.Tick();
    tweens.Advance(clock.deltaTime, clock.unscaledDeltaTime);
    if (Scene* scene = scenes.active()) {
        scene->RunLateUpdate();
        scene->FlushDestroyed();
    }
    // A scene switched to here is started at once, so that its first drawn frame is already filled in.
    if (scenes.ProcessPendingLoads()) {
        // Fetches the active scene anew, since the load may have replaced the one used above.
        if (Scene* scene = scenes.active()) scene->RunStart();
    }
    RunSystems(FramePhase::Render, scenes.active(), clock.unscaledDeltaTime);
}

void Engine::SetApplicationPaused(bool paused) {
    if (Scene* scene = scenes.active()) scene->BroadcastApplicationPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    if (Scene* scene = scenes.active()) scene->BroadcastApplicationFocus(focused);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the hooks run, so a nested call, or the destructor after an explicit Shutdown,
    // does not pause and unload twice.
    shutDown_ = true;
    SetApplicationPaused(true);
    scenes.UnloadActive();
}

}  // namespace hh
