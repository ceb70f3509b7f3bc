#pragma once
// A pressable UI element. A press that starts on the button (on its own Graphic or any Graphic below it
// in the hierarchy) holds it; letting go over the button clicks it, letting go elsewhere does not.
// Hold buttons (jump) listen to `onPressed` and `onReleased`, which come in pairs while the button lives
// (hiding a held button releases it; destroying it does not call anyone). Listeners are methods of
// components bound through weak handles (ButtonEvent), so a press goes straight to the component that acts.
//
// While held, the target graphic is drawn tinted with `pressedColor`; a button that is not interactable
// is drawn with `disabledColor` and ignores presses. The tint multiplies the graphic's own colour at
// draw time and never changes it, so fades and game code keep owning `Graphic::color`.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/ButtonEvent.h"

namespace hh {

class Graphic;

class Button final : public Component {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted; the Graphic on the button's own object when empty
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    ButtonEvent onClick;     // a press let go over the button
    ButtonEvent onPressed;   // the press went down on the button
    ButtonEvent onReleased;  // that press ended, wherever (also when the button went away)

    [[nodiscard]] bool isPressed() const { return pressed_; }
    // The colour the target graphic is multiplied with this frame.
    [[nodiscard]] glm::vec4 tint() const;
    [[nodiscard]] Graphic* graphic() const;

    // Pointer input, from the event system (or a keyboard shortcut acting as a finger).
    // Returns false when the press is refused (not interactable, inactive, or already held).
    bool Press();
    void Release(bool over);  // `over`: let go over the button (clicks)
    // Ends a press without a click (the button was hidden or disabled while held).
    void Cancel() { Release(false); }

    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace hh
