#pragma once
// The input phase of the frame: polls the input sources, handles what happens to the application at
// once (quit, focus, minimise, resize), then hands the frame's pointer events to the UI's event system
// and its keys and controller buttons to the active KeyboardShortcuts of the scene, in arrival order
// (presses only to the modal ones while a modal set is active).
//
// A minimised application is paused (the engine's SetApplicationPaused); the windowed loop stops
// stepping frames until it is restored.

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/frame/FrameHost.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyInputSeen.h"
#include "platform/ui/EventSystem.h"

namespace hh {

class InputSystem final : public FrameSystem {
  public:
    explicit InputSystem(FrameHost& engine) : engine_(engine) { KeyInputSeen::Reset(); }

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Input; }
    void RunFrame(Scene& scene, float deltaTime) override;

    template <class T, class... Args>
    T& AddSource(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        sources_.push_back(std::move(owned));
        return ref;
    }

    // Polls the sources and handles the application events among them; the game's events wait for the
    // next frame's input phase. The windowed loop calls this while paused.
    void PollSources();

    // Sees every event the game is given, with the frame it is given on: the application events (but
    // Quit) as they are handled, the others as they are dispatched. A recording of them, fed back through
    // a script at the same frames, gives the same frames again.
    void SetObserver(std::function<void(uint64_t frame, const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }
    // Takes events from `source` alone (null: from every source again); the others may still quit. A
    // replay must not be disturbed by the live mouse, keys or window focus.
    void TakeOnlyFrom(const InputSource* source) { onlyFrom_ = source; }

    [[nodiscard]] EventSystem& ui() { return ui_; }
    [[nodiscard]] bool paused() const { return minimised_; }
    [[nodiscard]] bool focused() const { return focused_; }
    // Keys held down now, as the delivered events left them.
    [[nodiscard]] bool IsKeyDown(Key key) const { return keysDown_.test(static_cast<size_t>(key)); }

  private:
    void HandleApplicationEvent(const InputEvent& event);
    void Dispatch(Scene& scene, const InputEvent& event);

    FrameHost& engine_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::function<void(uint64_t, const InputEvent&)> observer_;
    const InputSource* onlyFrom_ = nullptr;
    std::vector<InputEvent> polled_;
    std::vector<InputEvent> pending_;
    EventSystem ui_;
    std::bitset<kKeyCount> keysDown_;
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace hh
