#pragma once
// The character model: a jointed body of primitive parts, about one unit tall, feet at the root's
// origin, facing +z, with its accessory anchors, the coin bucket on its back and the five body
// components wired to the shared channels. The components sit on the character object that owns the
// model: the model's root itself when it stands alone (the main menu), the runner when the model is
// the runner's visible body.
//
//   <model root>                 (owner: CharacterBody, CharacterAnimatorController, RagdollHandler,
//     CameraTarget                CharacterEventReferencesHandler, CharacterDisplay)
//     Rig                        at y +0.74 so that the animator's rest placement is y -0.74 in it,
//       Armature                 the one the run start puts it back to: Animator, SkinnedMeshRenderer
//         Hips                   BeltPosition
//           Spine                BackPackPosition, CoinBucket
//             Head               HatPosition
//             LeftArm, RightArm
//               LeftHand, RightHand     LeftGlovePosition, RightGlovePosition
//           LeftLeg, RightLeg
//             LeftFoot, RightFoot       LeftShoePosition, RightShoePosition
//
// Every bone carries a kinematic rigid body without gravity and a collider on the runner's layer (so
// that the runner's ground rays pass through its own body), and every bone but the hips a joint with
// limits to its parent bone, so that the body collapses under physics once the bodies turn dynamic.

#include <string_view>

#include "content/GameLayers.h"
#include "platform/scene/Prefab.h"

namespace hh {

class Assets;
class GameObject;
class PlayerCredentialsAsset;

class CharacterTemplate {
  public:
    CharacterTemplate() = delete;

    static constexpr std::string_view kArmature = "Armature";
    static constexpr std::string_view kCoinBucket = "CoinBucket";
    static constexpr std::string_view kCameraTarget = "CameraTarget";
    // The bones' physics layer.
    static constexpr int kRagdollLayer = GameLayers::Player;
    // Height of the armature's parent above the root (the animator's rest placement is its negative).
    static constexpr float kRigHeight = 0.7403749f;

    // The model of one character standing alone, named "CharacterModel<Id>".
    [[nodiscard]] static Prefab Make(PlayerCredentialsAsset& character, Assets& assets);
    // Builds the model under `root`, its components on `owner` (null: on `root`), in the character's
    // look; with `everyLook` it also carries every other character's look and wears the look of the
    // character its body is pointed at (the menu's model).
    static void Build(GameObject& root, PlayerCredentialsAsset& character, Assets& assets,
                      GameObject* owner = nullptr, bool everyLook = false);
};

}  // namespace hh
