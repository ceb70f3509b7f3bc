/*
 * Makes a runner template for each character in the player list and stores it on the character. A
 * template is a closure that runs only when a runner is built; it then turns a bare root into a
 * complete runner, with the movement, slope, stamina, coin, arrival and bottle components side by
 * side on that root. Apart from the arrival, these are linked to the same character asset, and the
 * child objects they share are handed from step to step in one struct. Later steps look up
 * components added by earlier ones, so the steps cannot be reordered freely.
 */
#include "content/prefabs/RunnerTemplate.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/prefabs/CharacterTemplate.h"
#include "content/prefabs/RunTemplates.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/LayerMaskAsset.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "currency/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"
#include "run/HomeArrival.h"
#include "track/CourseProfile.h"

namespace hh {

namespace {

void AddController(GameObject& root, const RunnerTemplateSettings& settings) {
    root.tag = std::string(Tags::Player);
    root.layer = GameLayers::Player;

    auto& controller = root.AddComponent<CharacterController>();
    CharacterControllerSettings shape;
    shape.radius = settings.radius;
    shape.height = settings.height;
    shape.stepOffset = settings.stepOffset;
    // The settings give degrees and the controller takes radians: 45 becomes about 0.785.
    shape.slopeLimit = glm::radians(settings.slopeLimitDegrees);
    shape.collisionMask = GameLayers::RunnerBlockers();
    controller.SetSettings(shape);
    // The root's origin is at the feet, so the shape is raised by half its height; a height of 1
    // puts the centre at y 0.5. Centred on the origin, half of it would reach below the feet.
    controller.SetCenter({0.0f, settings.height * 0.5f, 0.0f});
}

// The runner's children, for its components to point at.
struct RunnerChildren {
    GameObject* raycastPosition = nullptr;
    GameObject* cameraRig = nullptr;
    GameObject* model = nullptr;
    GameObject* bucket = nullptr;
    ParticleSystem* trail = nullptr;
};

RunnerChildren AddChildren(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                           const RunnerTemplateSettings& settings) {
    RunnerChildren out;
    out.raycastPosition = &root.CreateChild(RunnerParts::RaycastPosition);
    out.raycastPosition->transform().SetLocalPosition({0.0f, settings.raycastHeight, 0.0f});

    out.cameraRig = &root.CreateChild(RunnerParts::CameraRig);
    out.cameraRig->transform().SetLocalPosition(settings.cameraPosition);
    out.cameraRig->transform().SetLocalEulerAngles(settings.cameraAngles);
    out.cameraRig->AddComponent<Camera>();

    // The body, its accessories and its animation; its components go on the runner itself, where
    // hurdles, the run start and the bottle buttons look for them.
    out.model = &root.CreateChild(RunnerParts::Model);
    CharacterTemplate::Build(*out.model, character, assets, &root);
    // The bucket exists only once the model is built, so this must follow
    // CharacterTemplate::Build. The path has to match the names the character template gives its
    // objects, because the result is used at once.
    out.bucket = &root.transform().Find(RunnerParts::Bucket)->gameObject();

    GameObject& trailObject = root.CreateChild(RunnerParts::Trail);
    trailObject.transform().SetLocalPosition({0.0f, 0.35f, -0.2f});
    out.trail = &trailObject.AddComponent<ParticleSystem>();
    out.trail->emitting = false;
    return out;
}

void AddMovement(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                 const RunnerTemplateSettings& settings, const RunnerChildren& children, AudioSource& audio) {
    auto& movement = root.AddComponent<CharacterMovement>(RunnerMovementLinks(assets, character));
    movement.characterController = root.GetComponent<CharacterController>();
    movement.cameraObject = children.cameraRig;
    movement.trail = children.trail;
    movement.raycastPosition = children.raycastPosition;
    // Pointing at the model and not at the root leaves the camera rig and the ray origin where
    // they are when this object is rotated, since they are the model's siblings.
    movement.ObjectToRotate = children.model;
    movement.AS = &audio;
    movement.homeLineOffset = settings.homeLineOffset;
    movement.courseProfile = &assets.single<CourseProfile>();
}

// The slope under the feet and the stamina it costs.
void AddSlopeAndStamina(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                        const RunnerChildren& children) {
    auto& gameState = assets.single<GameStatesAsset>();
    GameChannels& channels = GameChannels::Of(assets);
    auto& slope = root.AddComponent<CharacterSlopeHandler>(CharacterSlopeHandler::Links{
        .playerCredentialsAsset = character,
        .gameState = gameState,
        .layerMask = channels.layerMask,
        .isSlopeDownword = channels.isSlopeDownword,
        .isSlopeUpwordEvent = channels.isSlopeUpwordEvent,
        .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
    });
    // The same ray origin as the movement's, so moving that child shifts both.
    slope.raycastPosition = children.raycastPosition;

    root.AddComponent<CharacterStamina>(CharacterStamina::Links{
        .playerCredentialsAsset = character,
        .staminaEventAsset = channels.staminaEventAsset,
        .weightFillImageEventAsset = channels.weightFillImageEventAsset,
        .gameState = gameState,
    });
}

// The pile of coins on the back, and the arrival home that banks it.
void AddPile(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
             const RunnerChildren& children) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& coins = root.AddComponent<CharacterCollectableHandler>(CharacterCollectableHandler::Links{
        .playerCredentialsAsset = character,
        .GameOverEvent = channels.GameOverEvent,
        .SendCoinWithAnimationEvent = channels.SendCoinWithAnimationEvent,
        .LevelCompleteEvent = channels.LevelCompleteEvent,
    });
    coins.characterBucket = children.bucket;
    // The completion channel is taken from the coin handler's own links, so the arrival and the
    // coin pile are bound to the same one.
    root.AddComponent<HomeArrival>(HomeArrival::Links{
        .gameState = assets.single<GameStatesAsset>(),
        .wallet = assets.single<Wallet>(),
        .HomeLineCrossedEvent = channels.HomeLineCrossedEvent,
        .LevelCompleteEvent = coins.links.LevelCompleteEvent,
    });
}

void AddBottles(GameObject& root, Assets& assets, PlayerCredentialsAsset& character, AudioSource& audio) {
    // Read when a runner is built, not when its template is made. CreateRunTemplates may therefore
    // run after CreateRunnerTemplates, but must run before the first runner is built; until then
    // both bottle pointers are null.
    const RunTemplates& run = assets.single<RunTemplates>();
    auto& bottles = root.AddComponent<CharacterBottleManager>(
        CharacterBottleManager::LinksOf(character.channels(), assets.single<SoundDataAsset>()));
    bottles.playerCredentials = &character;
    bottles.bottleStaminaTemplate = run.staminaBottle;
    bottles.bottleBoastTemplate = run.boastBottle;
    bottles.AS = &audio;
    // The belt the body puts on is filled by this manager.
    root.GetComponent<CharacterBody>()->characterBottleManager = &bottles;
}

// The controller comes first because the movement fetches it from the root. The children come next
// because the movement, slope and pile steps point at them, and the bottle step needs the body
// that comes with the model. The audio source is made once, before its two users, the movement and
// the bottles.
void BuildRunner(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                 const RunnerTemplateSettings& settings) {
    AddController(root, settings);
    const RunnerChildren children = AddChildren(root, assets, character, settings);
    auto& audio = root.AddComponent<AudioSource>();
    AddMovement(root, assets, character, settings, children, audio);
    AddSlopeAndStamina(root, assets, character, children);
    AddPile(root, assets, character, children);
    AddBottles(root, assets, character, audio);
}

}  // namespace

// Everything but the character comes from the registry, so runners of different characters are
// linked to the same channels and share one game state.
CharacterMovement::Links RunnerMovementLinks(Assets& assets, PlayerCredentialsAsset& character) {
    GameChannels& channels = GameChannels::Of(assets);
    return {
        .playerCredentialsAsset = character,
        .GameOverEvent = channels.GameOverEvent,
        .groundLayerMask = channels.groundLayerMask,
        .rotateCameraEvent = channels.rotateCameraEvent,
        .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
        .gameState = assets.single<GameStatesAsset>(),
        .CharacterJumpEvent = channels.CharacterJumpEvent,
        .speedBoastParticleEffectEvent = channels.speedBoastParticleEffectEvent,
        .playerRunAnimationEvent = channels.playerRunAnimationEvent,
        .GamePlayJumpUISettingEvent = channels.GamePlayJumpUISettingEvent,
        .SoundData = assets.single<SoundDataAsset>(),
        .JumpButtonEvent = channels.JumpButtonEvent,
        .DistanceDisplayUIEvent = channels.DistanceDisplayUIEvent,
        .PointOfNoReturnEvent = channels.PointOfNoReturnEvent,
    };
}

Prefab MakeRunnerTemplate(Assets& assets, PlayerCredentialsAsset& character,
                          const RunnerTemplateSettings& settings) {
    // The settings are copied, so the caller's may be temporary; the registry and the character
    // are held by reference and have to outlive the template and its copies.
    return Prefab{"Runner", [&assets, &character, settings](GameObject& root) {
                      BuildRunner(root, assets, character, settings);
                  }};
}

void CreateRunnerTemplates(Assets& assets, const RunnerTemplateSettings& settings) {
    const auto& players = assets.single<PlayersContainerAsset>().players;
    for (size_t i = 0; i < players.size(); ++i) {
        PlayerCredentialsAsset* character = players[i];
        if (character == nullptr) continue;
        // A character without an identity is named after its place in the list, counted from 1,
        // and empty places count too: a null, a character without an identity and one with Id 5
        // give Character2.template and Character5.template.
        const int id = character->characterIdentity != nullptr ? character->characterIdentity->Id
                                                               : static_cast<int>(i + 1);
        Prefab& runner = assets.get<Prefab>(fmt::format("Character{}.template", id));
        runner = MakeRunnerTemplate(assets, *character, settings);
        character->template_ = &runner;
    }
}

}  // namespace hh
