/*
 * Turns channel events into flags that the per-frame update acts on. A jump press is queued until
 * the controller is grounded, and a turn-back suspends the update until the model's tween ends.
 * Each moving frame probes the ground, derives speed from the shared character stats, moves the
 * controller, then reports distance and stamina need. Start must run before a turn-back or a
 * distance query, because it records the camera offset and the course origin.
 */
#include "run/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/LayerMaskAsset.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "run/PointOfNoReturn.h"

namespace hh {

void CharacterMovement::OnEnable() {
    // Subscribed once for the component's life: a second activation must not add the handlers again.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &CharacterMovement::Rotate);
    // The channel's payload picks the overload: this one, with a float, notes the release, while
    // the plain one queues the jump.
    subscriptions_.Add(&links.CharacterJumpEvent, this, &CharacterMovement::Jump);
    subscriptions_.Add(&links.speedBoastParticleEffectEvent, this,
                       &CharacterMovement::EnableDisableTrailEffect);
    subscriptions_.Add(&links.JumpButtonEvent, this, &CharacterMovement::Jump);
}

void CharacterMovement::Start() {
    if (const GameObject* rig = cameraObject.get()) originalCameraPosition = rig->transform().localPosition();
    // The course runs straight along the runner's forward axis from where it starts.
    startPosition_ = transform().position();
    // Flattened so that a tilted pose does not skew distances. A vertical forward leaves nothing
    // to normalize, and the default +z stays.
    glm::vec3 forward = transform().forward();
    forward.y = 0.0f;
    if (glm::dot(forward, forward) > 0.0f) startForward_ = glm::normalize(forward);
}

float CharacterMovement::DistanceToHome() const {
    // The projection ignores sideways and vertical offset. With the home line at 10, a runner 35
    // along is 25 from home; one 4 along gives -6, clamped to 0.
    const float along = glm::dot(transform().position() - startPosition_, startForward_);
    return std::max(along - homeLineOffset, 0.0f);
}

float CharacterMovement::StaminaNeededToGetHome() const {
    const PlayerCredentialsClass& pc = links.playerCredentialsAsset.playerCredentials;
    if (courseProfile == nullptr) return hh::StaminaNeededToGetHome(pc, DistanceToHome(), rotate);
    // The course is laid along world +z from the runner's start.
    const float homeZ = (startPosition_ + startForward_ * homeLineOffset).z;
    // The hh:: prefix is needed because this method's own name hides the free function.
    return hh::StaminaNeededToGetHome(pc, *courseProfile, transform().position().z, homeZ, rotate);
}

void CharacterMovement::Jump(float value) {
    // Any value but 1 is the release of the button.
    if (value != 1.0f) IsJump = true;
}

// Only queues the jump: a press in the air stays pending and launches at the next grounded frame.
void CharacterMovement::Jump() {
    jumpIt = true;
    links.GamePlayJumpUISettingEvent.Raise(true);
}

void CharacterMovement::EnableDisableTrailEffect(bool value) {
    if (ParticleSystem* t = trail.get()) t->emitting = value;
}

void CharacterMovement::Rotate() {
    rotate = true;
    stopMovement = true;
    if (GameObject* rig = cameraObject.get()) rig->transform().SetParent(nullptr, true);
    GameObject* model = ObjectToRotate.get();
    if (model == nullptr) {
        // Nothing to turn: the turn is over at once.
        TurnBackCompleted();
        return;
    }
    Transform& turned = model->transform();
    (void)Tween::Pause(turned);
    // The callback can outlive this component, so it holds a Ref and checks it instead of
    // capturing a raw pointer.
    Ref<CharacterMovement> self(this);
    Tween::Rotate(turned, glm::vec3(0.0f, 180.0f, 0.0f), kTurnBackDuration)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (CharacterMovement* movement = self.get()) movement->TurnBackCompleted();
        });
}

void CharacterMovement::TurnBackCompleted() {
    if (GameObject* rig = cameraObject.get()) {
        rig->transform().SetParent(&transform(), true);
        // Reparenting kept the world position, so the offset saved in Start is restored here.
        rig->transform().SetLocalPosition(originalCameraPosition);
    }
    stopMovement = false;
    if (GameObject* model = ObjectToRotate.get()) {
        glm::vec3 p = model->transform().position();
        // The course runs along world z, so this removes only the model's sideways offset and
        // keeps its height and progress.
        p.x = 0.0f;
        model->transform().SetPosition(p);
    }
    links.rotateCameraEvent.Raise(0.0f);
}

void CharacterMovement::Update() {
    CharacterController* controller = characterController.get();
    if (!links.gameState.IsGamePlayState() || stop || controller == nullptr || stopMovement) return;
    const float dt = Time::deltaTime();
    // A frame without game time (a pause, a hint's freeze) moves nothing: a move of nothing would also
    // lose the ground contact of the last real move, and the run would not go on as it stopped.
    if (dt <= 0.0f) return;
    PlayerCredentialsClass& pc = links.playerCredentialsAsset.playerCredentials;
    Transform& self = transform();
    const GameObject* rayOrigin = raycastPosition.get();
    const glm::vec3 origin = rayOrigin != nullptr ? rayOrigin->transform().position() : self.position();
    const LayerMask mask{links.groundLayerMask.layerMask};

    // Mud under the runner, along its own down axis.
    Mud = false;
    if (Physics::Raycast(origin, -self.up(), hit, kMudRayLength, mask)) {
        // Must be read before the contact ray below, which reuses the same hit.
        const Collider* ground = hit.collider.get();
        Mud = ground != nullptr && ground->gameObject().CompareTag(Tags::Mud);
    }

    // Ground contact straight down; touching ground ends a released jump.
    IsGround = Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, jumpSpeed, mask);
    if (IsGround && IsJump) {
        IsJump = false;
        links.playerRunAnimationEvent.Raise();
        links.GamePlayJumpUISettingEvent.Raise(false);
    }

    if (pc.OutOfStamina) {
        // Counts down from the stored speed instead of recomputing it: at a TotalSpeed of 10 it
        // loses 3 per second, so from 10 it reaches 0 in about 3.3 seconds.
        pc.Speed -= kExhaustedDeceleration * pc.TotalSpeed * dt;
    } else {
        pc.Speed = pc.TotalSpeed * pc.SpeedController * pc.SpeedSlopeFactor *
                   links.playerCredentialsAsset.SpeedFactor;
    }
    // Mud changes only the target. pc.Speed keeps falling underneath, so an exhausted runner's run
    // still ends in mud.
    targetSpeed = Mud ? pc.MudSpeed * pc.SpeedController : pc.Speed * pc.SpeedController;

    // Contact from the previous frame's moves, read once so that the launch and the clamp below
    // agree.
    const bool grounded = controller->isGrounded();
    if (grounded && jumpIt) {
        jumpIt = false;
        _directionY = pc.JumpSpeed;
        links.SoundData.PlayJumpSound(AS.get());
    }
    // With default gravity and a 0.02 s frame this takes off about 0.49: standing at -2 gives
    // -2.49, which is reset to -2, while a launch at 8 leaves 7.51 and escapes the clamp.
    _directionY -= kGravityScale * _gravity * dt;
    if (grounded && _directionY < kGroundedVerticalSpeed) _directionY = kGroundedVerticalSpeed;

    // The turn-back rotates the model, not this transform, so the way home is against its forward.
    const glm::vec3 direction = rotate ? -self.forward() : self.forward();
    _currentSpeed =
        SmoothDamp(_currentSpeed, targetSpeed, speedSmoothVelocity, speedSmoothTime, kNoSpeedLimit, dt);

    (void)controller->Move(direction * _currentSpeed * dt);
    (void)controller->Move(glm::vec3(0.0f, _directionY * dt, 0.0f));
    distance = DistanceToHome();
    links.DistanceDisplayUIEvent.Raise(static_cast<int32_t>(distance));
    links.PointOfNoReturnEvent.Raise(StaminaNeededToGetHome(), pc.TotalStamina);

    // Tests the stat, not the smoothed speed, which may still be above 0. Setting stop keeps later
    // frames from raising the event again.
    if (pc.Speed <= 0.0f) {
        pc.Speed = 0.0f;
        links.GameOverEvent.Raise(kGameOverDelay);
        stop = true;
    }
}

}  // namespace hh
