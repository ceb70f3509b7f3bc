/*
 * The resting scale is recorded once in Awake, and each enable or disable kills the tween before
 * restoring it, so repeated activations cannot build up a larger scale.
 */
#include "presentation/PulseOnEnable.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace hh {

void PulseOnEnable::Awake() { restingScale_ = transform().localScale(); }

void PulseOnEnable::OnEnable() {
    Transform& t = transform();
    (void)Tween::Kill(t);
    t.SetLocalScale(restingScale_);
    // A resting scale of 2 swings between 2 and 2.24.
    Tween::Scale(t, restingScale_ * pulseScale, halfPeriod)
        .SetEase(ease)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}

void PulseOnEnable::OnDisable() {
    Transform& t = transform();
    (void)Tween::Kill(t);
    t.SetLocalScale(restingScale_);
}

}  // namespace hh
