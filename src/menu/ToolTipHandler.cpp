/*
 * Plays a tooltip's slide and fade once for each enabling of the component. Enabling puts the
 * widgets back to their starting look and launches a coroutine, which waits one frame before it
 * starts the tweens. The end of the slide deactivates the object, and that readies it for the next
 * showing.
 */
#include "menu/ToolTipHandler.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void ToolTipHandler::OnEnable() { CallMessage(); }

void ToolTipHandler::Start() {
    if (toolTipText) toolTipText->text = Message;
}

void ToolTipHandler::CallMessage() {
    (void)Tween::Pause(*this);
    if (toolTipText) {
        (void)Tween::Pause(*toolTipText);
        toolTipText->color.w = 1.0f;
    }
    if (ObjImage) {
        (void)Tween::Pause(*ObjImage);
        ObjImage->color.w = 1.0f;
    }
    if (ObjToMove) {
        // A slide cut short by a deactivation would otherwise run on and end the new showing early.
        (void)Tween::Pause(*ObjToMove);
        ObjToMove->anchoredPosition = initialPosition;
    }
    // A coroutine still waiting out its frame would start a second set of tweens beside the new
    // one.
    MessageCor.Stop();
    MessageCor = StartCoroutine(delayCallMessage());
}

Task ToolTipHandler::delayCallMessage() {
    co_await NextFrame();
    // Only the slide carries the completion callback; without ObjToMove the fades run but do not
    // deactivate the object.
    if (ObjToMove) {
        Tween::AnchorPos(*ObjToMove, pos, Speed)
            .SetEase(Ease::Linear)
            .OnComplete([self = Ref<ToolTipHandler>(this)] {
                if (self) self->DisableMe();
            });
    }
    if (toolTipText) Tween::Fade(*toolTipText, 0.0f, Speed).SetEase(Ease::Linear);
    if (ObjImage) Tween::Fade(*ObjImage, 0.0f, Speed).SetEase(Ease::Linear);
}

void ToolTipHandler::DisableMe() { gameObject().SetActive(false); }

}  // namespace hh
