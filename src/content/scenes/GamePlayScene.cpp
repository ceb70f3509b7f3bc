#include "content/scenes/GamePlayScene.h"

#include "analytics/CustomAnalytics.h"
#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/models/SandboxScenery.h"
#include "content/models/Shapes.h"
#include "content/prefabs/CharacterTemplate.h"
#include "content/prefabs/RunTemplates.h"
#include "content/scenes/CoinCounter.h"
#include "content/scenes/CourseBuilder.h"
#include "content/scenes/GhostFigure.h"
#include "content/scenes/MainMenuScreen.h"
#include "content/scenes/OutcomePopUps.h"
#include "content/scenes/PauseScreen.h"
#include "content/scenes/RunHud.h"
#include "content/scenes/TutorialHints.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/GameManager.h"
#include "flow/GamePlayUI.h"
#include "flow/RunFeedback.h"
#include "flow/SetActiveOnEvent.h"
#include "menu/MainMenuUI.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/CameraShake.h"
#include "presentation/FadeOutOnEvent.h"
#include "presentation/SmoothFollow.h"
#include "run/InputManager.h"
#include "run/RunCameraFraming.h"
#include "run/SpeedBoastManager.h"

namespace hh {

namespace {
// Room above the run HUD's gauges for the pause button and the coin counter.
constexpr float kTopBarHeight = 160.0f;

// The menu camera stands in front of the menu model, a little to its side, and looks below its feet,
// so that the model stands in the top half of the screen, above the menu's stats rows.
constexpr glm::vec3 kMenuCameraOffset{0.98f, 0.95f, 4.2f};
constexpr glm::vec3 kMenuLookAt{0.0f, -0.38f, 0.0f};

// The pedestal's top, above the start platform's surface.
constexpr float kPedestalTop = 0.12f;

// A stepped stone plinth with a gold rim under the top, on the start platform.
void BuildPedestal(GameObject& stage) {
    GameObject& pedestal = stage.CreateChild("Pedestal");
    struct Step {
        float diameter, bottom, top;
        glm::vec4 colour;
    };
    const Step steps[] = {
        {1.7f, -0.05f, 0.03f, {0.30f, 0.30f, 0.38f, 1.0f}},  // the foot, dark stone
        {1.48f, 0.03f, 0.085f, {0.45f, 0.44f, 0.54f, 1.0f}},
        {1.38f, 0.085f, 0.1f, {0.95f, 0.70f, 0.18f, 1.0f}},  // the rim
        {1.3f, 0.1f, kPedestalTop, {0.74f, 0.64f, 0.54f, 1.0f}},
    };
    for (const Step& step : steps) {
        AddShape(pedestal, PrimitiveShape::Cylinder, {step.diameter, step.top - step.bottom, step.diameter},
                 step.colour, {0.0f, 0.5f * (step.bottom + step.top), 0.0f});
    }
}
}  // namespace

RunCameraFraming& AddRunCameraFraming(GameObject& cameraObject, SmoothFollow& follow, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& framing = cameraObject.AddComponent<RunCameraFraming>(RunCameraFraming::Links{
        .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
        .LevelCompleteEvent = channels.LevelCompleteEvent,
    });
    framing.follow = &follow;
    // Behind the runner and a little to the side, looking past it at the course ahead; as the pile
    // grows the camera climbs, backs off and moves further aside, looking down past the pile's top.
    framing.low = {.distance = 4.6f, .height = 1.9f, .sideOffset = 0.45f, .lookAhead = 3.0f, .lookUp = 0.0f};
    framing.tall = {
        .distance = 7.5f, .height = 6.5f, .sideOffset = 1.6f, .lookAhead = 10.0f, .lookUp = -0.6f};
    framing.tallPile = 2.7f;  // 40 coins, a full column of the pile
    // The dance from low behind the runner, a little to the sunlit side, looking up past it: the runner
    // dances below the completion pop-up's card, the banner rises above it behind the card. The camera
    // never comes round the front, where it would pass the banner's posts.
    framing.dance = {.distance = 5.0f, .height = 0.9f, .lookUp = 1.9f, .LeftRightValue = -25.0f};
    return framing;
}

InputManager& AddInputManager(Scene& scene, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    return scene.CreateGameObject("InputManager")
        .AddComponent<InputManager>(InputManager::Links{
            .CharacterJumpEvent = channels.CharacterJumpEvent,
            .JumpValue = channels.JumpValue,
            .PlayJumpAnimationEvent = channels.PlayJumpAnimationEvent,
            .JumpButtonEvent = channels.JumpButtonEvent,
            .StopJumpTutorialEvent = channels.StopJumpTutorialEvent,
        });
}

SpeedBoastManager& AddSpeedBoastManager(Scene& scene, Assets& assets,
                                        DelegateReturnPlayerCredentialsAsset& currentCharacter) {
    GameChannels& channels = GameChannels::Of(assets);
    GameObject& boostObject = scene.CreateGameObject("SpeedBoastManager");
    auto& boost = boostObject.AddComponent<SpeedBoastManager>(SpeedBoastManager::Links{
        .GetCurrentPlayerCredentialsEvent = currentCharacter,
        .CharacterJumpEvent = channels.CharacterJumpEvent,
        .ActivateSpeedBoastEvent = channels.ActivateSpeedBoastEvent,
        .speedBoastParticleEffectEvent = channels.speedBoastParticleEffectEvent,
        .IsSpeedBoastModeEvent = channels.IsSpeedBoastModeEvent,
        .soundData = assets.single<SoundDataAsset>(),
    });
    boost.AS = &boostObject.AddComponent<AudioSource>();
    return boost;
}

namespace {

// The key store is seeded before the save records are read, so that on a fresh store the records are
// created from characters already reset to their authored state.
void AddStoreAndRecords(Scene& scene, Assets& assets) {
    scene.CreateGameObject("GameKeys")
        .AddComponent<GameKeys>(GameKeys::Links{assets.single<GameKeysAsset>()});

    scene.CreateGameObject("CharacterDialogueManager")
        .AddComponent<CharacterDialogueManager>(CharacterDialogueManager::Links{
            .playerContainer = assets.single<PlayersContainerAsset>(),
            .gameKeys = assets.single<GameKeysAsset>(),
            .SaveCharacterCredentialsEvent = GameChannels::Of(assets).SaveCharacterCredentialsEvent,
        });
}

void AddSun(Scene& scene) {
    GameObject& sun = scene.CreateGameObject("Sun");
    // From the side and a little ahead, so that the runner is lit both ways and the menu model's face too.
    sun.transform().SetEulerAngles({50.0f, -80.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 1.05f;
}

// Where the course's starting platform stands.
glm::vec3 StartOf(const CourseObjects& course) {
    return course.characterStartingPosition->transform().parent() != nullptr
               ? course.characterStartingPosition->transform().parent()->position()
               : glm::vec3(0.0f);
}

// The menu's stage: a pedestal where the run starts, with the first character on it, idling in its
// equipment. It leaves when a run is accepted; the runner takes its place.
struct MenuStage {
    GameObject* model = nullptr;
    ParticleSystem* confetti = nullptr;
};

GameObject* AddMenuModel(GameObject& stage, Assets& assets) {
    auto& players = assets.single<PlayersContainerAsset>().players;
    if (players.empty() || players.front() == nullptr) return nullptr;
    GameObject* menuModel = &stage.CreateChild("MainMenuPlayerFbxObject");
    CharacterTemplate::Build(*menuModel, *players.front(), assets, nullptr, true);
    menuModel->transform().SetLocalPosition({0.0f, kPedestalTop, 0.0f});  // on the pedestal
    menuModel->transform().SetLocalEulerAngles({0.0f, 14.0f, 0.0f});      // turned to the camera
    return menuModel;
}

// Gold confetti over the pedestal when something is bought.
ParticleSystem& AddPurchaseBurst(GameObject& stage) {
    GameObject& burst = stage.CreateChild("PurchaseBurst");
    burst.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& confetti = burst.AddComponent<ParticleSystem>();
    confetti.lifetime = 0.9f;
    confetti.startSize = 0.09f;
    confetti.endSize = 0.03f;
    confetti.startColor = {1.0f, 0.84f, 0.25f, 1.0f};
    confetti.endColor = {1.0f, 0.6f, 0.15f, 0.0f};
    confetti.gravity = 4.0f;
    confetti.maxParticles = 120;
    return confetti;
}

MenuStage AddMenuStage(Scene& scene, Assets& assets, glm::vec3 start) {
    MenuStage out;
    GameObject& stage = scene.CreateGameObject("MainMenuStage");
    stage.transform().SetPosition(start);
    BuildPedestal(stage);
    out.model = AddMenuModel(stage, assets);
    out.confetti = &AddPurchaseBurst(stage);
    auto& stageExit = stage.AddComponent<SetActiveOnEvent>();
    stageExit.Event = &GameChannels::Of(assets).Pre_GameStartEvent;
    stageExit.target = &stage;
    stageExit.active = false;
    return out;
}

// The camera: framing the menu model, then following the runner from behind.
struct RunCamera {
    Camera* camera = nullptr;
    SmoothFollow* follow = nullptr;
};

RunCamera AddRunCamera(Scene& scene, Assets& assets, glm::vec3 start) {
    GameObject& cameraObject = scene.CreateGameObject("RunCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = 1;  // over the runner's own camera rig
    camera.fieldOfView = 58.0f;
    camera.farClip = 70.0f;
    camera.fogRange = glm::vec2(24.0f, 64.0f);  // all fog before the far clip: no edge shows
    camera.backgroundColor = Palette::kSky;
    cameraObject.transform().SetPosition(start + kMenuCameraOffset);
    cameraObject.transform().LookAt(start + kMenuLookAt);
    auto& follow = cameraObject.AddComponent<SmoothFollow>();
    follow.rotationDamping = 3.0f;
    follow.heightDamping = 2.0f;
    follow.LeftRightValue = 0.0f;
    (void)AddRunCameraFraming(cameraObject, follow, assets);
    // After the follow and its framing, so that it shakes the place they give.
    cameraObject.AddComponent<CameraShake>(CameraShake::Links{GameChannels::Of(assets).HurdleHitEvent});
    // A soft light from the camera's side, so that the runner is never a dark shape against the sun,
    // on the way home above all, where the camera looks the other way.
    auto& fill = cameraObject.AddComponent<Light>();
    fill.fill = true;
    fill.shadows = false;
    fill.intensity = 0.32f;
    fill.color = {0.92f, 0.95f, 1.0f};
    return {.camera = &camera, .follow = &follow};
}

MainMenuObjects AddMainMenu(Scene& scene, Assets& assets, const RunCamera& view, const CourseObjects& course,
                            const CoinCounterObjects& counter, const MenuStage& stage) {
    MainMenuWiring wiring;
    wiring.camera = view.camera;
    wiring.follow = view.follow;
    wiring.currencyCanvas = counter.canvas;
    wiring.startingPosition = course.characterStartingPosition;
    wiring.course = course.generator;
    wiring.menuModel = stage.model;
    wiring.walletText = counter.coinText;
    wiring.purchaseBurst = stage.confetti;
    return BuildMainMenu(scene, assets, wiring);
}

// The run HUD, shown when the run begins.
RunHud AddRunHud(Scene& scene, Assets& assets, const GamePlaySceneSettings& settings, InputManager& input) {
    const RunHud hud =
        BuildRunHud(scene, assets, {.topBarHeight = kTopBarHeight, .showFrameRate = settings.showFrameRate});
    hud.JumpButton.onPressed.AddListener(input, &InputManager::ButtonPressDown);
    hud.JumpButton.onReleased.AddListener(input, &InputManager::ButtonPressUp);
    hud.gamePlayDialogue.SetActive(false);
    return hud;
}

GameManager& AddGameManager(GameObject& managerObject, Assets& assets, Camera& camera) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& manager = managerObject.AddComponent<GameManager>(GameManager::Links{
        .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
        .gameState = assets.single<GameStatesAsset>(),
        .GameOverEvent = channels.GameOverEvent,
        .StopTurnBackTutorialEvent = channels.StopTurnBackTutorialEvent,
    });
    manager.cam = &camera;
    // The overview of a failed run looks down on the fallen runner and its spilt coins, from the fixed
    // overview's bearing, a third as far.
    manager.overviewOffset = GameManager::kOverviewPosition / 3.0f;
    return manager;
}

void AddGamePlayUI(GameObject& managerObject, Assets& assets, const RunHud& hud) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& players = assets.single<PlayersContainerAsset>().players;
    auto& ui = managerObject.AddComponent<GamePlayUI>(GamePlayUI::Links{
        .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
        .GameStartEvent = channels.GameStartEvent,
        .GameOverPopUpAppearedEvent = channels.GameOverPopUpAppearedEvent,
        .LevelCompletePopUpAppearedEvent = channels.LevelCompletePopUpAppearedEvent,
        .DistanceDisplayUIEvent = channels.DistanceDisplayUIEvent,
        .GamePlayJumpUISettingEvent = channels.GamePlayJumpUISettingEvent,
        .GetCurrentPlayerCredentialsEvent = channels.GetCurrentPlayerCredentialsEvent,
        .gameState = assets.single<GameStatesAsset>(),
        .GameOverEvent = channels.GameOverEvent,
    });
    ui.throwStaminaBottleButton = &hud.throwStaminaBottleButton;
    ui.drinkStaminaBottleButton = &hud.drinkStaminaBottleButton;
    ui.throwBoastBottleButton = &hud.throwBoastBottleButton;
    ui.drinkBoastBottleButton = &hud.drinkBoastBottleButton;
    ui.CharacterTurnBackBtn = &hud.CharacterTurnBackBtn;
    ui.distanceText = &hud.distanceText;
    ui.gamePlayDialogue = &hud.gamePlayDialogue;
    ui.beltButtonsParent = &hud.beltButtonsParent;
    // Every character has its own redress channel; the belt, and so the bottle buttons, is shared by
    // all of them, so the first character's channel serves.
    if (!players.empty() && players.front() != nullptr)
        ui.CharacterBodyResetEvent = &players.front()->channels().CharacterBodyResetEvent;
    ui.JumpButton = &hud.JumpButton;
    ui.drinkPrompt = &hud.drinkPrompt;
}

// The thud and pulse of a hurdle hit, the groan of an overload, the lose sound and the long pulse of
// the collapse; the collapse also fades the HUD out, so that the failure's overview shows the fallen
// runner clear.
void AddRunFeedback(GameObject& managerObject, Assets& assets, const RunHud& hud) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& feedback = managerObject.AddComponent<RunFeedback>(RunFeedback::Links{
        .soundData = assets.single<SoundDataAsset>(),
        .HurdleHitEvent = channels.HurdleHitEvent,
        .weightFillImageEventAsset = channels.weightFillImageEventAsset,
        .GameOverEvent = channels.GameOverEvent,
    });
    feedback.AS = &managerObject.AddComponent<AudioSource>();
    auto& music = managerObject.AddComponent<BackgroundMusic>();
    music.gameState = &assets.single<GameStatesAsset>();
    music.sounds = &assets.single<SoundDataAsset>();
    auto& hudFade =
        managerObject.AddComponent<FadeOutOnEvent>(FadeOutOnEvent::Links{feedback.links.GameOverEvent});
    hudFade.target = &hud.gamePlayDialogue;
}

// The first launch's lessons; on later launches the tutorial only lets the run's way out show.
void AddTutorial(Scene& scene, Assets& assets, const RunHud& hud, const MainMenuObjects& menu,
                 const PauseScreenObjects& pause) {
    TutorialWiring lessons;
    lessons.jumpButton = &hud.JumpButton.gameObject();
    lessons.jumpParent = &hud.JumpParent;
    lessons.playButton = menu.play;
    lessons.retryButton = pause.pauseButton;  // the run's way out, held back during the first run
    lessons.selection = menu.selection;
    lessons.menuDialogue = menu.dialogue;
    (void)BuildTutorial(scene, assets, lessons);
}

// Run and purchase reports, through whatever analytics client the program installed.
void AddAnalytics(GameObject& managerObject, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    managerObject.AddComponent<CustomAnalytics>(CustomAnalytics::Links{
        .GameStartEvent = channels.GameStartEvent,
        .LevelCompleteEvent = channels.LevelCompleteEvent,
        .GameOverEvent = channels.GameOverEvent,
        .CustomAnalyticsEvent = channels.CustomAnalyticsEvent,
        .gameKeys = assets.single<GameKeysAsset>(),
    });
}

}  // namespace

void BuildGamePlayScene(Scene& scene, Assets& assets, const GamePlaySceneSettings& settings) {
    AddStoreAndRecords(scene, assets);
    auto& input = AddInputManager(scene, assets);
    (void)AddSpeedBoastManager(scene, assets, GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent);

    // The world: sun, the meadow with its trees, and the course, which builds its first segments,
    // hidden, as the scene wakes and is shown when a run starts.
    AddSun(scene);
    SandboxScenery::Build(scene);
    const CourseObjects course = BuildCourse(scene, assets, assets.single<RunTemplates>().hurdles);
    const glm::vec3 start = StartOf(course);
    const MenuStage stage = AddMenuStage(scene, assets, start);
    const RunCamera view = AddRunCamera(scene, assets, start);
    const CoinCounterObjects counter = BuildCoinCounter(scene, assets, *view.camera);
    const MainMenuObjects menu = AddMainMenu(scene, assets, view, course, counter, stage);
    (void)BuildGhost(scene, assets);
    const RunHud hud = AddRunHud(scene, assets, settings, input);

    GameObject& managerObject = scene.CreateGameObject("GameManager");
    auto& manager = AddGameManager(managerObject, assets, *view.camera);
    AddGamePlayUI(managerObject, assets, hud);
    AddRunFeedback(managerObject, assets, hud);

    // Turning back: the turn-back channel, and the run's state turns to returning.
    hud.CharacterTurnBackBtn.onClick.AddListener(manager, &GameManager::CallCharcterTurnBackEvent);

    (void)BuildOutcomePopUps(scene, assets, input);
    // The pause button on the HUD's top bar, and the pause panel over everything.
    const PauseScreenObjects pause = BuildPauseScreen(scene, assets, hud, input);
    AddTutorial(scene, assets, hud, menu, pause);
    AddAnalytics(managerObject, assets);
}

}  // namespace hh
