#include "content/scenes/SandboxScene.h"

#include <string>

#include "character/AccessoryKind.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/models/SandboxScenery.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "content/scenes/CourseBuilder.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/RunHud.h"
#include "content/scenes/SandboxDirector.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "presentation/CameraFollow.h"
#include "run/InputManager.h"
#include "run/SpeedBoastManager.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

namespace {

// The run camera's sky.
constexpr glm::vec4 kSkyBlue{0.40f, 0.64f, 0.95f, 1.0f};

// Where the run camera looks (ahead of the runner, in its running frame) and where it stands from there.
constexpr glm::vec3 kCameraAim{0.0f, 0.7f, 4.0f};
constexpr glm::vec3 kCameraOffset{0.0f, 1.7f, -8.4f};

// The equipment the sandbox character wears (in the scratch key store): a belt of two stamina and two
// boost bottles, a cap, sneakers and a satchel.
constexpr int32_t kSandboxBelt = 3;
constexpr int32_t kSandboxHat = 1;
constexpr int32_t kSandboxShoe = 1;
constexpr int32_t kSandboxBackpack = 1;

}  // namespace

void BuildSandboxScene(Scene& scene, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& players = assets.single<PlayersContainerAsset>().players;
    PlayerCredentialsAsset* character = players.empty() ? nullptr : players.front();
    auto& gameState = assets.single<GameStatesAsset>();

    // First, before anything reads the keys: the scratch key store with the sandbox's equipment.
    GameObject& directorObject = scene.CreateGameObject("SandboxDirector");
    auto& director = directorObject.AddComponent<SandboxDirector>();
    auto& keys = assets.single<GameKeysAsset>();
    director.UseScratchKeyStore(keys);
    keys.SetWorn(AccessoryKind::Belt, kSandboxBelt);
    keys.SetWorn(AccessoryKind::Hat, kSandboxHat);
    keys.SetWorn(AccessoryKind::Shoe, kSandboxShoe);
    keys.SetWorn(AccessoryKind::Backpack, kSandboxBackpack);
    director.character = character;
    director.gameState = &gameState;
    director.GetCurrentPlayerCredentialsEvent = &channels.GetCurrentPlayerCredentialsEvent;
    director.GameStartEvent = &channels.GameStartEvent;
    director.CharcterTurnBackEvent = &channels.CharcterTurnBackEvent;
    director.DistanceDisplayUIEvent = &channels.DistanceDisplayUIEvent;
    gameState.SetGamePlayState();
    gameState.returning = false;

    // The world: light, course, runner and the camera following it.
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({52.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 1.05f;

    // The gameplay scene's course, shown at once, in a meadow with trees.
    const CourseObjects course = BuildCourse(scene, assets, assets.single<RunTemplates>().hurdles);
    director.course = course.generator;
    SandboxScenery::Build(scene);

    GameObject* runner = nullptr;
    if (character != nullptr && character->template_ != nullptr) {
        runner = &scene.Instantiate(*character->template_);
        if (Transform* start = course.characterStartingPosition->transform().parent())
            runner->transform().SetPosition(start->position());
    }

    GameObject& cameraObject = scene.CreateGameObject("RunCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = 1;  // over the runner's own camera rig
    camera.fieldOfView = 58.0f;
    camera.farClip = 70.0f;
    camera.backgroundColor = kSkyBlue;
    // The camera follows a point ahead of the runner, on its model, so that it looks down the course;
    // the model turns with the runner on the way home, and the follow swings its offset to match.
    auto& follow = cameraObject.AddComponent<CameraFollow>(CameraFollow::Links{channels.rotateCameraEvent});
    follow.Offset = kCameraOffset;
    follow.camTransform = &cameraObject.transform();
    if (runner != nullptr) {
        Transform* model = runner->transform().Find(RunnerParts::Model);
        GameObject& aim =
            scene.CreateGameObject("CameraAim", model != nullptr ? model : &runner->transform());
        aim.transform().SetLocalPosition(kCameraAim);
        follow.Target = &aim.transform();
        cameraObject.transform().SetPosition(aim.transform().position() + kCameraOffset);
        cameraObject.transform().LookAt(aim.transform());
    }

    // The run's scene components, wired as in the gameplay scene.
    auto& input = AddInputManager(scene, assets);
    (void)AddSpeedBoastManager(scene, assets, *director.GetCurrentPlayerCredentialsEvent);

    // The run HUD, wired straight to what acts on its buttons.
    const RunHud hud = BuildRunHud(scene, assets, {.keyHint = true, .showFrameRate = true});
    director.distanceText = &hud.distanceText;
    hud.JumpButton.onPressed.AddListener(input, &InputManager::ButtonPressDown);
    hud.JumpButton.onReleased.AddListener(input, &InputManager::ButtonPressUp);
    hud.CharacterTurnBackBtn.onClick.AddListener(director, &SandboxDirector::TurnBack);
    director.hiddenOnTurnBack = {&hud.CharacterTurnBackBtn.gameObject(),
                                 &hud.throwStaminaBottleButton.gameObject(),
                                 &hud.throwBoastBottleButton.gameObject()};
}

}  // namespace hh
