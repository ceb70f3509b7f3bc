#pragma once
// Drives the character's animator: the run cycle from the start of a run, played faster the faster the
// runner goes, and the dance at completion.
//
// The controller lets go of the animator for good at the dance, or once the runner has stopped (then
// the animator is disabled too, so the ragdoll can take the bones over); after that no channel and no
// frame reaches the animation again.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class PlayerCredentialsAsset;

class CharacterAnimatorController : public Component {
  public:
    static constexpr float kFullSpeedPlayback = 1.35f;
    static constexpr float kRunPoseHeight = -0.7403749f;        // local y of the animator at the run start
    static constexpr float kDanceGroundHeight = -0.006715321f;  // world y of the character's root

    // What the controller cannot work without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentialsAsset;
        DelegateEventAsset& GameStartEvent;
        DelegateWithTimeEventAsset& LevelCompleteEvent;
        DelegateEventAsset& playerJumpAnimationEvent;
        DelegateEventAsset& playerRunAnimationEvent;
    };
    explicit CharacterAnimatorController(const Links& links) : links(links) {}

    const Links links;
    Ref<Animator> animator;  // empty once released
    Ref<GameObject> MainParent;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlayRunAnimation();
    void PlayJumpAnimation();
    void PlayDanceAnimation(float time);

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
