/*
 * Subscribes once to a channel whose firing starts parallel fades of a UI tree, with one extra
 * tween of the same length as the timer that deactivates it. fading_ is set for that whole time
 * and turns a second trigger away.
 */
#include "presentation/FadeOutOnEvent.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hh {

void FadeOutOnEvent::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.trigger, this, &FadeOutOnEvent::FadeOut);
}

void FadeOutOnEvent::FadeOut(float /*time*/) {
    GameObject* tree = target.get();
    if (tree == nullptr || !tree->activeInHierarchy() || fading_) return;
    fading_ = true;
    for (Button* button : tree->GetComponentsInChildren<Button>()) button->interactable = false;
    for (Graphic* graphic : tree->GetComponentsInChildren<Graphic>())
        Tween::Fade(*graphic, 0.0f, seconds).SetUpdate(true);
    // One more tween, on the tree itself, ends it: switched off once every fade is done.
    Ref<GameObject> self(tree);
    // Both objects are looked up again when the tween completes, since either may be gone by then.
    Ref<FadeOutOnEvent> me(this);
    float progress = 0.0f;
    // The value is discarded; only the duration and the completion matter.
    Tween::To([progress] { return progress; }, [](float) {}, 1.0f, seconds)
        .SetUpdate(true)
        .OnComplete([self, me] {
            if (GameObject* t = self.get()) t->SetActive(false);
            if (FadeOutOnEvent* m = me.get()) m->fading_ = false;
        });
}

}  // namespace hh
