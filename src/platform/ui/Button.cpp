#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace hh {

glm::vec4 Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled() || pressed_) return false;
    if (!CanvasGroup::AllowsPresses(transform())) return false;
    pressed_ = true;
    onPressed.Invoke();
    return true;
}

void Button::Release(bool over) {
    if (!pressed_) return;
    pressed_ = false;
    onReleased.Invoke();
    // Destruction waits for the end of the frame, so the button is still here after its actions.
    if (over && interactable && isActiveAndEnabled() && !isDestroying() &&
        CanvasGroup::AllowsPresses(transform()))
        onClick.Invoke();
}

void Button::OnDisable() {
    // Hidden or switched off while held: the hold ends. Going away with its scene, it only forgets the
    // hold: the listeners may be gone already.
    if (isDestroying()) {
        pressed_ = false;
        return;
    }
    Cancel();
}

}  // namespace hh
