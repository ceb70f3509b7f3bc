#pragma once
// The engine as its frame systems see it: the systems it owns, found by type; the frame under way; and
// the application's life (quit, focus, minimise), which the input system reports. The Engine is the one
// host; it installs itself as the current host while it is the current engine, so the systems reach
// their siblings (a collider its PhysicsSystem, a source its AudioSystem) without knowing the engine.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/frame/FrameSystem.h"

namespace hh {

class FrameHost {
  public:
    FrameHost() = default;
    virtual ~FrameHost() = default;
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;

    // The host of the current engine, or null when there is none.
    [[nodiscard]] static FrameHost* Current();
    static void SetCurrent(FrameHost* host);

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

    // The frames begun so far; the frame being run counts.
    [[nodiscard]] virtual uint64_t frameCount() const = 0;
    // Ends the program's frame loop after the current frame.
    virtual void Quit() = 0;
    virtual void SetApplicationPaused(bool paused) = 0;
    virtual void SetApplicationFocused(bool focused) = 0;

  protected:
    // Runs the systems of one phase in the order they were added; nothing runs without a scene.
    void RunSystems(FramePhase phase, Scene* scene, float deltaTime);
    void ClearSystems();

  private:
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, FrameSystem*> systemsByType_;
};

}  // namespace hh
