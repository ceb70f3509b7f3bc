#include "content/prefabs/RunnerTemplate.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/prefabs/CharacterTemplate.h"
#include "content/prefabs/RunTemplates.h"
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

void BuildRunner(GameObject& root, Assets& assets, PlayerCredentialsAsset& character,
                 const RunnerTemplateSettings& settings) {
    root.tag = std::string(Tags::Player);
    root.layer = GameLayers::Player;

    auto& controller = root.AddComponent<CharacterController>();
    CharacterControllerSettings shape;
    shape.radius = settings.radius;
    shape.height = settings.height;
    shape.stepOffset = settings.stepOffset;
    shape.slopeLimit = glm::radians(settings.slopeLimitDegrees);
    shape.collisionMask = GameLayers::RunnerBlockers();
    controller.SetSettings(shape);
    controller.SetCenter({0.0f, settings.height * 0.5f, 0.0f});

    GameObject& raycastPosition = root.CreateChild(RunnerParts::RaycastPosition);
    raycastPosition.transform().SetLocalPosition({0.0f, settings.raycastHeight, 0.0f});

    GameObject& cameraRig = root.CreateChild(RunnerParts::CameraRig);
    cameraRig.transform().SetLocalPosition(settings.cameraPosition);
    cameraRig.transform().SetLocalEulerAngles(settings.cameraAngles);
    cameraRig.AddComponent<Camera>();

    // The body, its accessories and its animation; its components go on the runner itself, where
    // hurdles, the run start and the bottle buttons look for them.
    GameObject& model = root.CreateChild(RunnerParts::Model);
    CharacterTemplate::Build(model, character, assets, &root);
    GameObject& bucket = root.transform().Find(RunnerParts::Bucket)->gameObject();

    GameObject& trailObject = root.CreateChild(RunnerParts::Trail);
    trailObject.transform().SetLocalPosition({0.0f, 0.35f, -0.2f});
    auto& trail = trailObject.AddComponent<ParticleSystem>();
    trail.emitting = false;

    auto& audio = root.AddComponent<AudioSource>();
    auto& gameState = assets.single<GameStatesAsset>();

    auto& movement = root.AddComponent<CharacterMovement>();
    movement.playerCredentialsAsset = &character;
    movement.characterController = &controller;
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
    movement.homeLineOffset = settings.homeLineOffset;
    movement.PointOfNoReturnEvent = &assets.channel<DelegateWithTwoFloatsAsset>("PointOfNoReturnEvent");
    movement.courseProfile = &assets.single<CourseProfile>();

    auto& slope = root.AddComponent<CharacterSlopeHandler>();
    slope.playerCredentialsAsset = &character;
    slope.gameState = &gameState;
    slope.layerMask = &assets.get<LayerMaskAsset>("layerMask");
    slope.isSlopeDownword = &assets.channel<DelegateReturnBoolAsset>("isSlopeDownword");
    slope.isSlopeUpwordEvent = &assets.channel<DelegateReturnBoolAsset>("isSlopeUpwordEvent");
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
    coins.characterBucket = &bucket;
    coins.GameOverEvent = &assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    coins.SendCoinWithAnimationEvent =
        &assets.channel<DelegateEventWithObjectAsset>("SendCoinWithAnimationEvent");
    coins.LevelCompleteEvent = &assets.channel<DelegateWithTimeEventAsset>("LevelCompleteEvent");
    auto& arrival = root.AddComponent<HomeArrival>();
    arrival.gameState = &gameState;
    arrival.wallet = &assets.single<Wallet>();
    arrival.HomeLineCrossedEvent = &assets.channel<DelegateEventWithObjectAsset>("HomeLineCrossedEvent");
    arrival.LevelCompleteEvent = coins.LevelCompleteEvent;

    const RunTemplates& run = assets.single<RunTemplates>();
    auto& bottles = root.AddComponent<CharacterBottleManager>();
    bottles.playerCredentials = &character;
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
    // The belt the body puts on is filled by this manager.
    root.GetComponent<CharacterBody>()->characterBottleManager = &bottles;
}

}  // namespace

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
        const int id = character->characterIdentity != nullptr ? character->characterIdentity->Id
                                                               : static_cast<int>(i + 1);
        Prefab& runner = assets.get<Prefab>(fmt::format("Character{}.template", id));
        runner = MakeRunnerTemplate(assets, *character, settings);
        character->template_ = &runner;
    }
}

}  // namespace hh
