#pragma once
// A keyboard and controller focus over a list of buttons: Up and Down move it (round from the last to
// the first), Enter or the controller's A presses the focused button as a finger resting on it would
// (down presses, up lets go over it and so clicks). Moves pass over hidden and disabled buttons.
//
// Until the first move the focus rests on the home button and nothing is highlighted, so that Enter
// presses the screen's main action at once. From the first move on, `highlight` (a frame that takes
// no presses) is shown over the focused button: it is made the button's last child, so it is drawn on
// top and follows the button's rectangle. A focused button that is disabled keeps the focus (Enter
// then does nothing). One that goes away (say Play, swapped for a buy button in its place) leaves the
// focus to its nearest shown neighbour in the list, the next one first; it comes back to the button
// when the button does. (The frame goes with a focused button that is destroyed; the ring then shows
// none.)
//
//   ring.Add(speedButton); ...; ring.home = ring.Add(play);
//   ring.BindKeys(shortcuts);

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Button;
class KeyboardShortcuts;

class FocusRing : public Component {
  public:
    Ref<GameObject> highlight;
    int home = 0;  // the entry focused before any move

    // Appends `button`; returns its index.
    int Add(Button& button);

    // The button the keys would press now (it may be disabled); null when no button of the list is shown.
    [[nodiscard]] Button* focused() const;
    // Whether a move has shown the highlight.
    [[nodiscard]] bool highlighted() const { return moved_; }

    void MoveNext() { Move(1); }
    void MovePrevious() { Move(-1); }
    // Press and let go of the focused button; the letting go reaches the button that was pressed even
    // when the focus moved in between.
    void PressFocused();
    void ReleaseFocused();

    // Up and Down (and the controller's D-pad) move, Enter (and A) presses.
    void BindKeys(KeyboardShortcuts& shortcuts);

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Move(int step);
    // The focused entry, or while it is hidden the shown one nearest to it, the later one first on a
    // tie; -1 when none is shown.
    [[nodiscard]] int Resolve() const;
    [[nodiscard]] bool Shown(int index) const;   // active and enabled
    [[nodiscard]] bool Usable(int index) const;  // shown and interactable

    std::vector<Ref<Button>> buttons_;
    int index_ = -1;  // -1: at home
    bool moved_ = false;
    Ref<Button> held_;
};

}  // namespace hh
