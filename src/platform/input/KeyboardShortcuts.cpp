/*
 * Runs a list of key and controller bindings against incoming events, each either pressing a UI
 * button or calling plain actions. `shortcuts_` and `held_` run in parallel, so each add pushes to
 * both. Down sets an entry's held flag, and Up acts only on flagged entries, so a release without
 * an accepted press does nothing.
 */
#include "platform/input/KeyboardShortcuts.h"

#include "platform/ui/Button.h"

namespace hh {

namespace {

// A key event goes to the shortcuts of its key, a controller event to those of its button.
bool Matches(const Shortcut& s, const InputEvent& event) {
    // An unset optional equals no value, so a shortcut without a pad button matches no controller
    // event.
    switch (event.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return s.key == event.key;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            return s.padButton == event.padButton;
        default:
            return false;
    }
}

}  // namespace

Shortcut& KeyboardShortcuts::Add(Key key, Button& button) {
    Shortcut s;
    s.key = key;
    s.button = Ref<Button>(button);
    shortcuts_.push_back(std::move(s));
    held_.push_back(false);
    return shortcuts_.back();
}

Shortcut& KeyboardShortcuts::AddAction(Key key, std::function<void()> pressed,
                                       std::function<void()> released) {
    Shortcut s;
    s.key = key;
    s.pressed = std::move(pressed);
    s.released = std::move(released);
    shortcuts_.push_back(std::move(s));
    held_.push_back(false);
    return shortcuts_.back();
}

void KeyboardShortcuts::Down(const InputEvent& event) {
    if (!isActiveAndEnabled()) return;
    // Actions may add shortcuts; index rather than iterate.
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
        if (held_[i] || !Matches(shortcuts_[i], event)) continue;
        if (Button* button = shortcuts_[i].button.get()) {
            // A press the button refuses leaves the entry unheld, so the matching key up does not
            // release it.
            held_[i] = button->Press();
        } else {
            held_[i] = true;
        }
        if (held_[i] && shortcuts_[i].pressed) {
            // Runs a copy, since an action that adds a shortcut may reallocate the vector and
            // destroy the stored function mid-call.
            const auto action = shortcuts_[i].pressed;
            action();
        }
    }
}

void KeyboardShortcuts::Up(const InputEvent& event, bool click) {
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
        if (!held_[i] || !Matches(shortcuts_[i], event)) continue;
        // Cleared before the calls below, so a handler that disables this component does not have
        // OnDisable cancel the same press again.
        held_[i] = false;
        if (Button* button = shortcuts_[i].button.get()) button->Release(click);
        if (shortcuts_[i].released) {
            const auto action = shortcuts_[i].released;
            action();
        }
    }
}

void KeyboardShortcuts::OnDisable() {
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
        if (!held_[i]) continue;
        held_[i] = false;
        if (Button* button = shortcuts_[i].button.get()) button->Cancel();
    }
}

}  // namespace hh
