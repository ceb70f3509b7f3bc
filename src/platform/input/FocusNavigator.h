#pragma once
// A keyboard focus over the buttons on show: the arrow keys (a pad's D-pad) move it to the nearest
// button in that direction, Enter (pad A) presses the focused button as a finger resting on it would
// (down presses, up lets go over it and so clicks).
//
// Which buttons take part is asked of `candidates` at every key and every frame, so one navigator serves
// a screen whose content changes (pages, a dialogue over the window): only buttons that are shown and
// interactable count. Directions are judged on the buttons' rectangles as laid out on a reference screen:
// a button in line (overlapping the focused one across the direction) comes before any out of line.
//
// Focus appears with the first key: until then nothing is highlighted, for players on the mouse. When
// the focused button stops taking part (it was hidden, or a dialogue came over it) the focus goes to the
// latest earlier focus that takes part again, else to the first candidate; so closing a dialogue brings
// the focus back to the box it was opened from.
//
// `highlight` is an object laid over the focused button: it becomes the button's last child, stretched
// over it, and is hidden while nothing is focused.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Button;
class KeyboardShortcuts;

enum class FocusDirection { Left, Right, Up, Down };

class FocusNavigator : public Component {
  public:
    // The buttons focus may go to now, first the one to start on.
    std::function<std::vector<Button*>()> candidates;
    Ref<GameObject> highlight;
    glm::vec2 referenceScreen{1080.0f, 1920.0f};  // pixels the directions are judged on

    // Arrows and the D-pad move, Enter and pad A press.
    void BindKeys(KeyboardShortcuts& shortcuts);

    // Focuses (the first key focuses without moving).
    void Move(FocusDirection direction);
    // Enter down and up; without a focus the first press only focuses.
    void PressFocused();
    void ReleaseFocused();

    void Focus(Button* button);
    [[nodiscard]] Button* focused() const { return focused_.get(); }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    [[nodiscard]] std::vector<Button*> Live() const;
    // Keeps the focus on a candidate: the current one, else an earlier one, else the first.
    void Settle(const std::vector<Button*>& live);
    // The first key after the focus was asleep or lost its button only shows (or moves back) the focus:
    // true when it did that.
    bool WakeUp(const std::vector<Button*>& live);
    void PlaceHighlight();

    Ref<Button> focused_;
    std::vector<Ref<Button>> history_;  // earlier focuses, latest last
    Ref<Button> held_;                  // pressed by Enter, not yet let go
    bool active_ = false;               // a key has been used
};

}  // namespace hh
