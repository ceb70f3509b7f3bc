#pragma once
// The runner: the template cloned for the chosen character at the start of a run.
//
// Object tree (the root stands with its feet at its origin and runs along its +z axis):
//   Runner            tag "Player", layer Player; capsule controller, movement, slope handler,
//                     stamina, coin pickup, bottles, audio source, and the body's components
//                     (CharacterBody, animation, ragdoll, references for hurdles and the camera)
//     RaycastPosition origin of the ground rays, a little above the feet
//     CameraRig       behind and above, looking down the course; carries the Camera
//     Model           the visible body (CharacterTemplate), turned round on the turn back; the pile of
//                     carried coins stands on its CoinBucket, on the back
//     Trail           speed-boost particle trail
// Every channel field is wired by its own name from the registry.

#include <glm/glm.hpp>

#include "content/data/CourseLayout.h"
#include "platform/scene/Prefab.h"
#include "run/CharacterMovement.h"

namespace hh {

class Assets;
class PlayerCredentialsAsset;

struct RunnerTemplateSettings {
    float radius = 0.25f;
    float height = 1.0f;
    float stepOffset = 0.15f;
    float slopeLimitDegrees = 45.0f;
    // Height of the ray origin above the feet; the 0.4-unit ground ray then reaches 0.1 below them,
    // so a jump counts as airborne once the feet are that high.
    float raycastHeight = 0.3f;
    glm::vec3 cameraPosition{0.0f, 2.2f, -3.6f};
    glm::vec3 cameraAngles{18.0f, 0.0f, 0.0f};
    // How far ahead of the runner's start the course puts the home line; the distance readout and the
    // point of no return count from it.
    float homeLineOffset = CourseLayout{}.homeLineZ - CourseLayout{}.runnerZ;
};

// Names of the children, for finding them in a clone.
struct RunnerParts {
    static constexpr const char* RaycastPosition = "RaycastPosition";
    static constexpr const char* CameraRig = "CameraRig";
    static constexpr const char* Model = "Model";
    static constexpr const char* Trail = "Trail";
    static constexpr const char* Bucket = "Model/Rig/Armature/Hips/Spine/CoinBucket";
};

// The runner template of one character. `assets` and `character` must outlive every clone's build.
[[nodiscard]] Prefab MakeRunnerTemplate(Assets& assets, PlayerCredentialsAsset& character,
                                        const RunnerTemplateSettings& settings = {});

// The movement's links for `character`, from the registry's shared assets.
[[nodiscard]] CharacterMovement::Links RunnerMovementLinks(Assets& assets, PlayerCredentialsAsset& character);

// Gives every character of the character list its runner template (kept in the registry as
// "Character<Id>.template") and points the character's `template_` at it.
void CreateRunnerTemplates(Assets& assets, const RunnerTemplateSettings& settings = {});

}  // namespace hh
