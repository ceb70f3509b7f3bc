#pragma once
// The character model: a jointed body of primitive parts, about one unit tall, feet at the root's
// origin, facing +z, with its accessory anchors, the coin bucket on its back and the five body
// components wired to the shared channels.
//
//   <root>                       CharacterBody, CharacterAnimatorController, RagdollHandler,
//     CameraTarget               CharacterEventReferencesHandler, CharacterDisplay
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
// Every bone carries a kinematic rigid body without gravity and a collider on the ragdoll layer, and
// every bone but the hips a joint with limits to its parent bone, so that the body collapses under
// physics once the bodies turn dynamic.

#include <string_view>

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
    // The bones' physics layer; whatever must not touch the body while it runs (the runner's own
    // capsule, say) leaves it out of its mask.
    static constexpr int kRagdollLayer = 9;
    // Height of the armature's parent above the root (the animator's rest placement is its negative).
    static constexpr float kRigHeight = 0.7403749f;

    // The model of one character, named "CharacterModel<Id>".
    [[nodiscard]] static Prefab Make(PlayerCredentialsAsset& character, Assets& assets);
    // Builds the model under `root`.
    static void Build(GameObject& root, PlayerCredentialsAsset& character, Assets& assets);
};

}  // namespace hh
