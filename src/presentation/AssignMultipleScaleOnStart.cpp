/*
 * Each element is put at its start scale at once and only its growth is delayed, so later elements
 * wait their turn at that scale.
 */
#include "presentation/AssignMultipleScaleOnStart.h"

#include "platform/tween/Tween.h"

namespace hh {

void AssignMultipleScaleOnStart::OnEnable() {
    if (!ObjToScale.empty() && OnEnableBool) AssignScales();
}

void AssignMultipleScaleOnStart::OnDestroy() { DisableAll(); }

void AssignMultipleScaleOnStart::AssignScales() {
    float delay = initialDelay;
    for (const Ref<Transform>& element : ObjToScale) {
        if (Transform* t = element.get()) {
            Tween::Pause(*t);
            t->SetLocalScale(ScaleStart);
            Tween::Scale(*t, ScaleEnd, speed).SetEase(SpeedType).SetDelay(delay);
        }
        // Stepped outside the null check, so an empty slot keeps its turn: from 0.5 in steps of
        // 0.2, element 2 starts at 0.9 either way.
        delay += DelayFactor;
    }
}

void AssignMultipleScaleOnStart::DisableAll() {
    for (const Ref<Transform>& element : ObjToScale) {
        if (Transform* t = element.get()) Tween::Pause(*t);
    }
}

}  // namespace hh
