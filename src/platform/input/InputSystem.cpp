#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace hh {

void InputSystem::PollSources() {
    polled_.clear();
    // The frame being run: the engine counts it before its input phase.
    const uint64_t frame = engine_.frameCount();
    for (auto& source : sources_) {
        const size_t before = polled_.size();
        source->Poll(frame, polled_);
        if (onlyFrom_ == nullptr || source.get() == onlyFrom_) continue;
        polled_.erase(std::remove_if(polled_.begin() + static_cast<std::ptrdiff_t>(before), polled_.end(),
                                     [](const InputEvent& e) { return e.type != InputEventType::Quit; }),
                      polled_.end());
    }
    for (const InputEvent& event : polled_) {
        if (event.isApplicationEvent()) {
            if (observer_ && event.type != InputEventType::Quit) observer_(frame, event);
            HandleApplicationEvent(event);
        } else {
            pending_.push_back(event);
        }
    }
}

void InputSystem::HandleApplicationEvent(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::Quit:
            engine_.Quit();
            break;
        case InputEventType::FocusGained:
        case InputEventType::FocusLost: {
            const bool focused = event.type == InputEventType::FocusGained;
            // focused_ starts true, so a first FocusGained changes nothing and the engine hears
            // only of real changes.
            if (focused == focused_) break;
            focused_ = focused;
            // Presses in flight would never see their release.
            if (!focused) ui_.CancelAll();
            engine_.SetApplicationFocused(focused);
            break;
        }
        case InputEventType::Minimised:
        case InputEventType::Restored: {
            const bool minimised = event.type == InputEventType::Minimised;
            // A Restored that follows no Minimised, as when a window is merely maximised, stops
            // here.
            if (minimised == minimised_) break;
            minimised_ = minimised;
            engine_.SetApplicationPaused(minimised);
            break;
        }
        case InputEventType::Resized:
            // An empty size is ignored, which keeps the last usable screenSize.
            if (event.size.x > 0 && event.size.y > 0) ui_.screenSize = glm::vec2(event.size);
            break;
        default:
            break;
    }
}

void InputSystem::RunFrame(Scene& scene, float /*deltaTime*/) {
    PollSources();
    // Handlers may load scenes or add shortcuts: work on this frame's list only.
    std::vector<InputEvent> events = std::move(pending_);
    pending_.clear();
    for (const InputEvent& event : events) {
        if (observer_) observer_(engine_.frameCount(), event);
        Dispatch(scene, event);
    }
}

void InputSystem::Dispatch(Scene& scene, const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            ui_.PointerDown(scene, event.pointerId, event.position);
            return;
        case InputEventType::PointerUp:
            ui_.PointerUp(scene, event.pointerId, event.position);
            return;
        case InputEventType::PointerMove:
            return;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            keysDown_.set(static_cast<size_t>(event.key), event.type == InputEventType::KeyDown);
            break;
        default:
            break;
    }
    const bool press = event.type == InputEventType::KeyDown || event.type == InputEventType::PadButtonDown;
    const bool release = event.type == InputEventType::KeyUp || event.type == InputEventType::PadButtonUp;
    if (!press && !release) return;
    if (press) KeyInputSeen::Mark();
    std::vector<KeyboardShortcuts*> targets = scene.FindObjectsOfType<KeyboardShortcuts>();
    // A set under a UI group that takes no presses (a panel on its way out) takes no new press and
    // covers nothing; a key it holds still lets go.
    auto inert = [](const KeyboardShortcuts* s) { return !CanvasGroup::AllowsPresses(s->transform()); };
    const bool underModal = std::any_of(targets.begin(), targets.end(),
                                        [&](const KeyboardShortcuts* s) { return s->modal && !inert(s); });
    for (KeyboardShortcuts* shortcuts : targets) {
        // Under a modal panel the other sets take no presses, and their held ones end without a click.
        const bool covered = underModal && !shortcuts->modal;
        if (press && !covered && !inert(shortcuts)) shortcuts->Down(event);
        if (release) shortcuts->Up(event, !covered);
    }
}

}  // namespace hh
