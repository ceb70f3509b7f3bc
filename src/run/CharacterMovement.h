#pragma once
// Moves the runner while the game is in GamePlay: forward (or backward, once turned back) at the speed
// its stats give, in mud at its mud speed, under gravity, with jumps; and ends the run when its speed
// reaches 0.
//
// Each frame two short rays go down from `raycastPosition`: one along the runner's own down axis tells
// whether it stands in mud, one straight down tells whether it touches ground (which ends a released
// jump). The horizontal and the vertical parts are two separate controller moves.
//
// The vertical speed grows under gravity only in the air: while the controller stands on ground and is
// not rising it is held at a small downward value that keeps the capsule pressed to the ground, so
// stepping off an edge after a long run starts a fall from rest instead of at the speed a whole run of
// gravity would have built up.

#include <cstdint>
#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class CharacterController;
class CourseProfile;
class GameStatesAsset;
class LayerMaskAsset;
class ParticleSystem;
class PlayerCredentialsAsset;
class SoundDataAsset;

class CharacterMovement : public Component {
  public:
    // What the runner cannot move without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentialsAsset;
        DelegateWithTimeEventAsset& GameOverEvent;  // raised with 5 when the speed reaches 0
        LayerMaskAsset& groundLayerMask;
        DelegateWithTimeEventAsset& rotateCameraEvent;
        DelegateEventAsset& CharcterTurnBackEvent;  // handled
        GameStatesAsset& gameState;
        DelegateWithTimeEventAsset& CharacterJumpEvent;         // handled: 1 pressed, 0 released
        DelegateEventBoolAsset& speedBoastParticleEffectEvent;  // handled
        DelegateEventAsset& playerRunAnimationEvent;
        DelegateEventBoolAsset& GamePlayJumpUISettingEvent;
        SoundDataAsset& SoundData;
        DelegateEventAsset& JumpButtonEvent;  // handled
        // The HUD's distance readout: how far the runner stands from home along the course, raised
        // every moving frame as a whole number. It counts up on the way out and down on the way home.
        DelegateWithIntegerAsset& DistanceDisplayUIEvent;
        // Raised every moving frame with (the stamina needed to get home from here, the stamina
        // maximum): the point of no return on the stamina gauge.
        DelegateWithTwoFloatsAsset& PointOfNoReturnEvent;
    };
    explicit CharacterMovement(const Links& links) : links(links) {}

    const Links links;
    Ref<CharacterController> characterController;
    bool stop = false;             // the run has ended here; the runner never moves again
    Ref<GameObject> cameraObject;  // the camera rig, a child of the runner
    glm::vec3 originalCameraPosition{0.0f};
    bool stopMovement = false;  // the turn-back rotation runs
    RaycastHit hit;
    bool Mud = false;
    Ref<ParticleSystem> trail;
    Ref<GameObject> raycastPosition;
    Ref<GameObject> ObjectToRotate;  // the visible model
    bool IsGround = false;
    bool IsJump = false;     // released since the last landing
    float jumpSpeed = 0.4f;  // length of the ground-contact ray, despite the name
    float _gravity = kEarthGravity;
    float _directionY = 0.0f;  // vertical speed, up positive
    float _currentSpeed = 0.0f;
    float speedSmoothTime = 0.1f;
    float speedSmoothVelocity = 0.0f;
    float targetSpeed = 0.0f;
    Ref<AudioSource> AS;
    bool jumpIt = false;  // a jump waits for ground contact
    bool rotate = false;  // turned back: runs backward

    float distance = 0.0f;  // the last distance readout
    // How far ahead of the runner's start the home line stands, along its forward axis.
    float homeLineOffset = 0.0f;
    // The laid course's ground, walked back for the point of no return; without it the way is level.
    const CourseProfile* courseProfile = nullptr;

    // Length of the mud ray.
    static constexpr float kMudRayLength = 0.4f;
    // The earth's gravity, the default of `_gravity`.
    static constexpr float kEarthGravity = 9.81f;
    // The applied gravity is this many times `_gravity`.
    static constexpr float kGravityScale = 2.5f;
    // The runner's fall in the air at the default gravity, for estimates made away from the movement.
    static constexpr float kFall = kGravityScale * kEarthGravity;
    // Vertical speed held while standing on ground.
    static constexpr float kGroundedVerticalSpeed = -2.0f;
    // Share of the full speed lost per second once stamina is gone.
    static constexpr float kExhaustedDeceleration = 0.3f;
    // Payload of the game-over raise: seconds until the outcome pop-up.
    static constexpr float kGameOverDelay = 5.0f;
    static constexpr float kTurnBackDuration = 1.0f;

    void Jump(float value);
    void Jump();
    void EnableDisableTrailEffect(bool value);
    void Rotate();
    [[nodiscard]] PlayerCredentialsAsset& getPlayerCredentialsAsset() const {
        return links.playerCredentialsAsset;
    }
    // Units from home along the course (0 behind the home line), measured from where the runner started.
    [[nodiscard]] float DistanceToHome() const;
    // Stamina needed to get home from here (see PointOfNoReturn).
    [[nodiscard]] float StaminaNeededToGetHome() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void TurnBackCompleted();

    Subscriptions subscriptions_;
    glm::vec3 startPosition_{0.0f};
    glm::vec3 startForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace hh
