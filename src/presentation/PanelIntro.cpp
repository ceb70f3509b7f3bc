#include "presentation/PanelIntro.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace hh {

void PanelIntro::Awake() { restingScale_ = transform().localScale(); }

void PanelIntro::OnEnable() {
    Transform& t = transform();
    (void)Tween::Kill(t);
    t.SetLocalScale(restingScale_ * fromScale);
    Tween::Scale(t, restingScale_, duration).SetEase(ease).SetUpdate(true);
}

void PanelIntro::OnDisable() {
    // Closed halfway: the next opening starts afresh from the resting scale.
    Transform& t = transform();
    (void)Tween::Kill(t);
    t.SetLocalScale(restingScale_);
}

}  // namespace hh
