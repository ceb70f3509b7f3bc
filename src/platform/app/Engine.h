#pragma once
// The engine context: clocks, delayed tasks, tweens, scenes and the pluggable frame systems (physics,
// input, rendering, audio), and the frame loop that runs them in a fixed order.
//
// One frame: input systems; physics systems (fixed-rate step, trigger events); Start and Update of every
// active component; delayed tasks; tweens; LateUpdate; end-of-frame destruction; scene changes; render
// systems. One Engine is current at a time (the newest one); game code reaches it via Engine::Get().
//
// The engine sits above the layers it is made of: while it is current it installs its clock, scheduler
// and tween engine as those layers' current ones (Clock::Current(), TaskScheduler::Current(),
// TweenEngine::Current()) and itself as the systems' FrameHost, so Time, coroutines and tweens never
// reach up to it. When it goes, the engine it replaced is current again (or none is).

#include "platform/frame/FrameHost.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Task.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace hh {

struct EngineSettings {
    float fixedDeltaTime = 1.0f / 60.0f;  // headless frame time
    float maxDeltaTime = 0.1f;            // clamp for real frame times
};

class Engine final : public FrameHost {
  public:
    explicit Engine(EngineSettings settings = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Get();
    [[nodiscard]] static bool HasCurrent();

    EngineSettings settings;
    Clock clock;
    TaskScheduler tasks;
    TweenEngine tweens;
    SceneManager scenes;  // after tasks and tweens: scenes unload first, while those still exist

    // Runs one frame of `unscaledDeltaTime` seconds (clamped to maxDeltaTime).
    void Step(float unscaledDeltaTime);
    // One frame of the fixed time step.
    void StepFixed() { Step(settings.fixedDeltaTime); }

    // AddSystem<T>(...) and GetSystem<T>() come from FrameHost.

    [[nodiscard]] uint64_t frameCount() const override { return clock.frameCount; }
    // Ends the program's frame loop after the current frame.
    void Quit() override { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    void SetApplicationPaused(bool paused) override;
    void SetApplicationFocused(bool focused) override;
    // Program end: the pause hook, then the current scene unloads as in a scene change.
    void Shutdown();

  private:
    // Makes `engine`'s parts the current ones of their layers; null clears them.
    static void InstallCurrent(Engine* engine);

    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace hh
