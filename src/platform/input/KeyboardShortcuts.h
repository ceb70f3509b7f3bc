#pragma once
// Keys and game controller buttons bound to the game's actions while this component is active. A
// shortcut either acts on a UI Button as a finger resting on it would (key down presses it, key up lets
// go over it and so clicks it; a hidden or disabled button ignores the key) or runs plain actions.
//
//   shortcuts.Add(Key::Space, jumpButton).padButton = PadButton::A;
//   shortcuts.AddAction(Key::Escape, [&] { dialogue.Close(); });

#include <functional>
#include <optional>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/scene/Component.h"

namespace hh {

class Button;

struct Shortcut {
    std::optional<Key> key;
    std::optional<PadButton> padButton;
    Ref<Button> button;
    std::function<void()> pressed;
    std::function<void()> released;
};

class KeyboardShortcuts : public Component {
  public:
    // The returned shortcut stays valid until the next Add.
    Shortcut& Add(Key key, Button& button);
    Shortcut& AddAction(Key key, std::function<void()> pressed, std::function<void()> released = {});
    [[nodiscard]] const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

    // From the input system.
    void KeyDown(Key key) {
        Down([key](const Shortcut& s) { return s.key == key; });
    }
    void KeyUp(Key key) {
        Up([key](const Shortcut& s) { return s.key == key; });
    }
    void PadDown(PadButton b) {
        Down([b](const Shortcut& s) { return s.padButton == b; });
    }
    void PadUp(PadButton b) {
        Up([b](const Shortcut& s) { return s.padButton == b; });
    }

    void OnDisable() override;

  private:
    using Match = std::function<bool(const Shortcut&)>;
    void Down(const Match& match);
    void Up(const Match& match);

    std::vector<Shortcut> shortcuts_;
    std::vector<bool> held_;  // per shortcut: pressed by its key or pad button and not yet let go
};

}  // namespace hh
