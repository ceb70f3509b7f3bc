#pragma once
// Keys and game controller buttons bound to the game's actions while this component is active. A
// shortcut either acts on a UI Button as a finger resting on it would (key down presses it, key up lets
// go over it and so clicks it; a hidden or disabled button ignores the key) or runs plain actions.
//
//   shortcuts.Add(Key::Space, jumpButton).padButton = PadButton::A;
//   shortcuts.AddAction(Key::Escape, [&] { dialogue.Close(); });
//
// A modal set belongs to a panel drawn over the rest (a pause or settings panel): while one is active,
// presses reach only the modal sets, so keys bound to buttons under the panel do nothing, and a press
// held from before the panel came ends without a click when its key is let go.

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
    bool modal = false;

    // The returned shortcut stays valid until the next Add.
    Shortcut& Add(Key key, Button& button);
    Shortcut& AddAction(Key key, std::function<void()> pressed, std::function<void()> released = {});
    [[nodiscard]] const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

    // From the input system: a key or controller button went down (KeyDown, PadButtonDown) or up
    // (KeyUp, PadButtonUp). `click`: a button let go by the key clicks; false ends the press without one.
    void Down(const InputEvent& event);
    void Up(const InputEvent& event, bool click = true);

    void OnDisable() override;

  private:
    std::vector<Shortcut> shortcuts_;
    std::vector<bool> held_;  // per shortcut: pressed by its key or pad button and not yet let go
};

}  // namespace hh
