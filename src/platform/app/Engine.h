#pragma once
// The engine context: clocks, delayed tasks, tweens, scenes and the pluggable frame systems (physics,
// input, rendering, audio), and the frame loop that runs them in a fixed order.
//
// One frame: input systems; physics systems (fixed-rate step, trigger events); Start and Update of every
// active component; delayed tasks; tweens; LateUpdate; end-of-frame destruction; scene changes; render
// systems. One Engine is current at a time (the newest one); game code reaches it via Engine::Get().

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/time/Task.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace hh {

enum class FramePhase { Input, Physics, Render };

// A platform service that takes part in the frame. Systems are owned by the engine.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    [[nodiscard]] virtual FramePhase phase() const = 0;
    virtual void RunFrame(Scene& scene, float deltaTime) = 0;
};

struct EngineSettings {
    float fixedDeltaTime = 1.0f / 60.0f;  // headless frame time
    float maxDeltaTime = 0.1f;            // clamp for real frame times
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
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

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systemsByType_[std::type_index(typeid(T))] = &ref;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Ends the program's frame loop after the current frame.
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    // Program end: the pause hook, then the current scene unloads as in a scene change.
    void Shutdown();

private:
    void RunSystems(FramePhase phase, Scene* scene, float dt);

    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, FrameSystem*> systemsByType_;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace hh
