/*
 * Turns game events into animator phases and, each frame, the runner's speed into playback speed.
 * The Ref to the animator is the shared state: the handlers and Update check it first, so emptying
 * it makes later events and frames do nothing. Events arrive only between OnEnable and OnDisable.
 */
#include "run/CharacterAnimatorController.h"

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Transform.h"

namespace hh {

void CharacterAnimatorController::OnEnable() {
    subscriptions_.Add(&links.GameStartEvent, this, &CharacterAnimatorController::PlayRunAnimation);
    subscriptions_.Add(&links.playerRunAnimationEvent, this, &CharacterAnimatorController::PlayRunAnimation);
    subscriptions_.Add(&links.playerJumpAnimationEvent, this,
                       &CharacterAnimatorController::PlayJumpAnimation);
    subscriptions_.Add(&links.LevelCompleteEvent, this, &CharacterAnimatorController::PlayDanceAnimation);
}

void CharacterAnimatorController::OnDisable() { subscriptions_.Clear(); }

void CharacterAnimatorController::Update() {
    Animator* a = animator.get();
    if (a == nullptr) return;
    const PlayerCredentialsAsset& p = links.playerCredentialsAsset;
    const float fullSpeed = p.OriginalSpeed * p.playerCredentials.SpeedDoubleFactor * p.SpeedFactor;
    // At half of full speed `t` is 0.5 and playback is 0.675.
    const float t = InverseLerp(0.0f, fullSpeed, p.playerCredentials.Speed);
    a->speed = kFullSpeedPlayback * t;
    // A speed of zero in a single frame is enough to release the animator, so Speed must be above
    // zero by the first Update that finds one.
    if (a->speed <= 0.0f) {
        // The runner has stopped: hand the bones to the ragdoll.
        a->speed = 1.0f;
        a->SetEnabled(false);
        animator.reset();
    }
}

void CharacterAnimatorController::PlayRunAnimation() {
    Animator* a = animator.get();
    if (a == nullptr) return;
    a->applyRootMotion = true;
    a->transform().SetLocalPosition({0.0f, kRunPoseHeight, 0.0f});
    a->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    a->SetInteger(Animator::kPhase, 1);
}

void CharacterAnimatorController::PlayJumpAnimation() {
    if (Animator* a = animator.get()) a->applyRootMotion = true;
}

void CharacterAnimatorController::PlayDanceAnimation(float /*time*/) {
    Animator* a = animator.get();
    if (a == nullptr) return;
    a->applyRootMotion = true;
    // Update may have left another playback speed here, and it no longer corrects it once the Ref
    // is emptied below.
    a->speed = 1.0f;
    a->SetInteger(Animator::kPhase, 2);
    animator.reset();
    if (GameObject* root = MainParent.get()) {
        Transform& t = root->transform();
        const glm::vec3 p = t.position();
        t.SetPosition({p.x, kDanceGroundHeight, p.z});
    }
}

}  // namespace hh
