/*
 * Turns the characters of the players container into runner prefabs and, when one is instantiated,
 * assembles the runner from its settings. CreateRunnerTemplates stores a prefab per character
 * whose build function calls BuildRunner, so the parts and the asset lookups come about at
 * instantiation, not at start-up. The run components built there do not look each other up here:
 * they are joined through shared channels, the game state, one ray origin and one audio source.
 */
#include "content/RunnerTemplate.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/RunTemplates.h"
#include "core/Assets.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateEventBoolAsset.h"
#include "core/DelegateEventWithObjectAsset.h"
#include "core/DelegateReturnBoolAsset.h"
#include "core/DelegateWithIntegerAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/DelegateWithTwoFloatsAsset.h"
#include "core/GameStatesAsset.h"
#include "core/LayerMaskAsset.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"

namespace hh {

namespace {

constexpr glm::vec4 kDefaultSkin{0.93f, 0.74f, 0.45f, 1.0f};
constexpr glm::vec4 kPackColour{0.45f, 0.30f, 0.18f, 1.0f};
constexpr glm::vec4 kVisorColour{0.15f, 0.15f, 0.2f, 1.0f};

// Gives the part a child object of its own but moves only the mesh by the offset; the child's
// transform is left as created, so offsets are measured from the model's origin at the feet.
void AddPart(GameObject& model, const char* name, PrimitiveShape shape, glm::vec3 offset, glm::vec3 size,
             glm::vec4 colour) {
    auto& part = model.CreateChild(name).AddComponent<MeshRenderer>();
    part.shape = shape;
    part.offset = offset;
    part.size = size;
    part.color = colour;
}

// A stand-in body about one unit tall: trunk, head, a visor showing which way it faces, a backpack.
void BuildModel(GameObject& model, const PlayerCredentialsAsset& character) {
    // Read at instantiation, so a material assigned after the templates were made still counts; a
    // character without one gets the default colour.
    const glm::vec4 skin =
        character.characterSkinMaterial != nullptr ? character.characterSkinMaterial->colour : kDefaultSkin;
    // The trunk is centred at 0.4 and 0.8 high, so it stands on the origin and ends at 0.8. The
    // head, centred at 0.86 with a diameter of 0.28, reaches from 0.72 to 1.0 and so overlaps the
    // trunk.
    AddPart(model, "Trunk", PrimitiveShape::Capsule, {0.0f, 0.4f, 0.0f}, {0.42f, 0.8f, 0.42f}, skin);
    AddPart(model, "Head", PrimitiveShape::Sphere, {0.0f, 0.86f, 0.0f}, glm::vec3(0.28f), skin);
    // The visor's front lies at 0.12 + 0.04 = 0.16, beyond the head's radius of 0.14, so it sticks
    // out towards +z.
    AddPart(model, "Visor", PrimitiveShape::Box, {0.0f, 0.88f, 0.12f}, {0.16f, 0.06f, 0.08f}, kVisorColour);
    // The pack spans z from -0.31 to -0.17 and the trunk's back is at -0.21, so the two overlap
    // and show no gap.
    AddPart(model, "Backpack", PrimitiveShape::Box, {0.0f, 0.5f, -0.24f}, {0.3f, 0.36f, 0.14f}, kPackColour);
}

// Creates the parts before the components that point at them: the controller, ray origin, camera
// rig, model, bucket and trail must exist by the time the movement, slope and coin components are
// wired.
void BuildRunner(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                 const RunnerTemplateSettings& settings) {
    root.tag = std::string(Tags::Player);
    root.layer = GameLayers::Player;

    auto& controller = root.AddComponent<CharacterController>();
    CharacterControllerSettings shape;
    shape.radius = settings.radius;
    shape.height = settings.height;
    shape.stepOffset = settings.stepOffset;
    // The setting is in degrees but the controller is given radians: 45 degrees would become about
    // 0.785.
    shape.slopeLimit = glm::radians(settings.slopeLimitDegrees);
    shape.collisionMask = GameLayers::RunnerBlockers();
    controller.SetSettings(shape);
    // Centring the capsule at half its height puts its lower end at the root's origin, so the
    // root's position is where the feet are. A height of 1 gives a centre at 0.5.
    controller.SetCenter({0.0f, settings.height * 0.5f, 0.0f});

    GameObject& raycastPosition = root.CreateChild(RunnerParts::RaycastPosition);
    raycastPosition.transform().SetLocalPosition({0.0f, settings.raycastHeight, 0.0f});

    GameObject& cameraRig = root.CreateChild(RunnerParts::CameraRig);
    cameraRig.transform().SetLocalPosition(settings.cameraPosition);
    cameraRig.transform().SetLocalEulerAngles(settings.cameraAngles);
    cameraRig.AddComponent<Camera>();

    GameObject& model = root.CreateChild(RunnerParts::Model);
    BuildModel(model, character);
    // A child of the model and not of the root: the model is what movement receives as
    // ObjectToRotate, so a turn of it carries the bucket along, while the camera rig, the ray
    // origin and the trail hang from the root and keep their place. At 0.7 the bucket sits just
    // above the pack, whose top is at 0.5 + 0.18 = 0.68.
    GameObject& bucket = model.CreateChild("Bucket");
    bucket.transform().SetLocalPosition({0.0f, 0.7f, -0.24f});

    GameObject& trailObject = root.CreateChild(RunnerParts::Trail);
    trailObject.transform().SetLocalPosition({0.0f, 0.35f, -0.2f});
    auto& trail = trailObject.AddComponent<ParticleSystem>();
    // Starts switched off; movement gets the pointer to it below.
    trail.emitting = false;

    // One source serves both movement and the bottle manager.
    auto& audio = root.AddComponent<AudioSource>();
    auto& gameState = assets.single<GameStatesAsset>();

    auto& movement = root.AddComponent<CharacterMovement>();
    movement.playerCredentialsAsset = &character;
    movement.characterController = &controller;
    // Channels are found by name, and the name is the only link between sender and listener. Odd
    // spellings such as "CharcterTurnBackEvent" are therefore part of the key and must be changed
    // everywhere or nowhere.
    movement.GameOverEvent = &assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    movement.groundLayerMask = &assets.get<LayerMaskAsset>("groundLayerMask");
    movement.rotateCameraEvent = &assets.channel<DelegateWithTimeEventAsset>("rotateCameraEvent");
    movement.cameraObject = &cameraRig;
    movement.CharcterTurnBackEvent = &assets.channel<DelegateEventAsset>("CharcterTurnBackEvent");
    movement.gameState = &gameState;
    movement.trail = &trail;
    movement.CharacterJumpEvent = &assets.channel<DelegateWithTimeEventAsset>("CharacterJumpEvent");
    movement.raycastPosition = &raycastPosition;
    movement.speedBoastParticleEffectEvent =
        &assets.channel<DelegateEventBoolAsset>("speedBoastParticleEffectEvent");
    movement.playerRunAnimationEvent = &assets.channel<DelegateEventAsset>("playerRunAnimationEvent");
    movement.GamePlayJumpUISettingEvent =
        &assets.channel<DelegateEventBoolAsset>("GamePlayJumpUISettingEvent");
    movement.SoundData = &assets.single<SoundDataAsset>();
    movement.ObjectToRotate = &model;
    movement.AS = &audio;
    movement.JumpButtonEvent = &assets.channel<DelegateEventAsset>("JumpButtonEvent");
    movement.DistanceDisplayUIEvent = &assets.channel<DelegateWithIntegerAsset>("DistanceDisplayUIEvent");

    auto& slope = root.AddComponent<CharacterSlopeHandler>();
    slope.playerCredentialsAsset = &character;
    slope.gameState = &gameState;
    // A registry entry separate from movement's "groundLayerMask": changing one mask leaves the
    // other as it is.
    slope.layerMask = &assets.get<LayerMaskAsset>("layerMask");
    slope.isSlopeDownword = &assets.channel<DelegateReturnBoolAsset>("isSlopeDownword");
    slope.isSlopeUpwordEvent = &assets.channel<DelegateReturnBoolAsset>("isSlopeUpwordEvent");
    // The same point movement uses, so raycastHeight in the settings shifts the ray origin of
    // both.
    slope.raycastPosition = &raycastPosition;
    slope.CharcterTurnBackEvent = &assets.channel<DelegateEventAsset>("CharcterTurnBackEvent");

    auto& stamina = root.AddComponent<CharacterStamina>();
    stamina.playerCredentialsAsset = &character;
    stamina.staminaEventAsset = &assets.channel<DelegateWithTwoFloatsAsset>("staminaEventAsset");
    stamina.weightFillImageEventAsset =
        &assets.channel<DelegateWithTwoFloatsAsset>("weightFillImageEventAsset");
    stamina.gameState = &gameState;

    auto& coins = root.AddComponent<CharacterCollectableHandler>();
    coins.playerCredentialsAsset = &character;
    // The bucket inside the model made above, so its place follows the model's turn.
    coins.characterBucket = &bucket;
    coins.GameOverEvent = &assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    coins.SendCoinWithAnimationEvent =
        &assets.channel<DelegateEventWithObjectAsset>("SendCoinWithAnimationEvent");
    coins.LevelCompleteEvent = &assets.channel<DelegateWithTimeEventAsset>("LevelCompleteEvent");

    auto& references = root.AddComponent<CharacterEventReferencesHandler>();
    references.playerCredentials = &character;

    // Looked up when a runner is built, so the run templates have to be filled in before the first
    // runner is instantiated; making the runner prefab does not need them yet.
    const RunTemplates& run = assets.single<RunTemplates>();
    auto& bottles = root.AddComponent<CharacterBottleManager>();
    bottles.playerCredentials = &character;
    // Unlike the channels above, the six bottle channels come from the character asset. Their
    // pointers are copied as they are at this moment, so setting them on the asset later does not
    // reach a runner already built.
    bottles.playerStaminaDrinkBottleEvent = character.playerStaminaDrinkBottleEvent;
    bottles.playerStaminaThrowBottleEvent = character.playerStaminaThrowBottleEvent;
    bottles.playerBoastDrinkBottleEvent = character.playerBoastDrinkBottleEvent;
    bottles.playerBoastThrowBottleEvent = character.playerBoastThrowBottleEvent;
    bottles.ReturnRemainingStaminaBottleCountEvent = character.ReturnRemainingStaminaBottleCountEvent;
    bottles.ReturnRemainingBoastBottleCountEvent = character.ReturnRemainingBoastBottleCountEvent;
    bottles.bottleStaminaTemplate = run.staminaBottle;
    bottles.bottleBoastTemplate = run.boastBottle;
    bottles.soundData = &assets.single<SoundDataAsset>();
    bottles.AS = &audio;
}

}  // namespace

// The build function keeps its own copy of the settings, so the caller's may be a temporary. The
// assets and the character are held by reference and must live as long as the prefab can still be
// instantiated.
Prefab MakeRunnerTemplate(Assets& assets, PlayerCredentialsAsset& character,
                          const RunnerTemplateSettings& settings) {
    return Prefab{"Runner", [&assets, &character, settings](GameObject& root) {
                      BuildRunner(root, assets, character, settings);
                  }};
}

void CreateRunnerTemplates(Assets& assets, const RunnerTemplateSettings& settings) {
    const auto& players = assets.single<PlayersContainerAsset>().players;
    for (size_t i = 0; i < players.size(); ++i) {
        PlayerCredentialsAsset* character = players[i];
        if (character == nullptr) continue;
        // A character without an identity takes its place in the list, counted from 1. Skipped
        // null entries still count: after a null second entry, the third falls back to id 3. Ids
        // have to differ, since two characters with the same id would share one registry entry and
        // the later one would replace the earlier build.
        const int id = character->characterIdentity != nullptr ? character->characterIdentity->Id
                                                               : static_cast<int>(i + 1);
        Prefab& runner = assets.get<Prefab>(fmt::format("Character{}.template", id));
        // Assigns into the registry's own prefab instead of pointing the character at a local one,
        // which would be gone after this pass of the loop.
        runner = MakeRunnerTemplate(assets, *character, settings);
        character->template_ = &runner;
    }
}

}  // namespace hh
