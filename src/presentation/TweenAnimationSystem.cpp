/*
 * Starts up to three tweens on this object's transform, for position, rotation and scale. They
 * share one ease but have their own speed, delay and loop type, and each is switched on
 * separately.
 */
#include "presentation/TweenAnimationSystem.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace hh {

void TweenAnimationSystem::OnEnable() {
    if (PlayOnEnable) PlayAnimation();
}

void TweenAnimationSystem::OnDisable() { StopAnimation(); }

void TweenAnimationSystem::PlayAnimation() {
    Transform& self = transform();
    if (enablePositionAnimation) {
        TweenHandle move = LocalPosition ? Tween::LocalMove(self, Movement, positionSpeed)
                                         : Tween::Move(self, Movement, positionSpeed);
        // With -1 the loops have no end, so the motion runs until StopAnimation.
        move.SetEase(ease).SetLoops(-1, PositionLoopType).SetDelay(PositionDelay);
    }
    if (enableRotationAnimation) {
        TweenHandle rotate = LocalRotation ? Tween::LocalRotate(self, Rotation_, rotationSpeed)
                                           : Tween::Rotate(self, Rotation_, rotationSpeed);
        rotate.SetEase(ease).SetLoops(-1, RotationLoopType).SetDelay(RotationDelay);
    }
    if (enableScaleAnimation) {
        Tween::Scale(self, Scale, scaleSpeed).SetEase(ease).SetLoops(-1, ScaleLoopType).SetDelay(ScaleDelay);
    }
}

// Pauses by transform, because PlayAnimation keeps none of its handles.
void TweenAnimationSystem::StopAnimation() { Tween::Pause(transform()); }

}  // namespace hh
