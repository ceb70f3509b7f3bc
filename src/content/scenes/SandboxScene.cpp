#include "content/scenes/SandboxScene.h"

#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/scenes/CourseBuilder.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "content/scenes/SandboxDirector.h"
#include "content/models/SandboxScenery.h"
#include "core/Assets.h"
#include "core/BoolAsset.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateEventBoolAsset.h"
#include "core/DelegateReturnBoolAsset.h"
#include "core/DelegateReturnPlayerCredentialsAsset.h"
#include "core/DelegateWithIntegerAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/DelegateWithTwoFloatsAsset.h"
#include "core/FloatValueAsset.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "content/scenes/GamePlayScene.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraFollow.h"
#include "presentation/FPSDisplay.h"
#include "run/InputManager.h"
#include "run/PlayerCredentialsManager.h"
#include "run/PlayerCredentialsUIManager.h"
#include "run/SpeedBoastManager.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

namespace {

// The HUD's palette.
constexpr glm::vec4 kPanel{0.10f, 0.13f, 0.22f, 0.72f};
constexpr glm::vec4 kTrack{0.04f, 0.05f, 0.09f, 0.85f};
constexpr glm::vec4 kStaminaFill{0.36f, 0.86f, 0.42f, 1.0f};
constexpr glm::vec4 kWeightFill{1.0f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kWarning{1.0f, 0.32f, 0.28f, 1.0f};
constexpr glm::vec4 kJump{0.28f, 0.62f, 1.0f, 1.0f};
constexpr glm::vec4 kTurnBack{1.0f, 0.56f, 0.26f, 1.0f};
constexpr glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSoftLabel{1.0f, 1.0f, 1.0f, 0.75f};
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

GameObject& UiObject(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject& object = scene.CreateGameObjectWith<RectTransform>(name, &parent);
    static_cast<RectTransform&>(object.transform()).Place(anchor, anchor, pivot, position, size);
    return object;
}

Image& AddImage(GameObject& object, SpriteId sprite, glm::vec4 colour) {
    auto& image = object.AddComponent<Image>();
    image.sprite = &Sprites::Get(sprite);
    image.color = colour;
    return image;
}

Text& AddText(GameObject& object, const std::string& value, float size, glm::vec4 colour, bool bold,
              TextAlignment alignment = TextAlignment::Center) {
    auto& text = object.AddComponent<Text>();
    text.text = value;
    text.fontSize = size;
    text.color = colour;
    text.bold = bold;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

// A wide rounded button with an icon on its left and a label.
Button& AddWideButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec4 colour, SpriteId icon, const std::string& label) {
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {430.0f, 170.0f});
    AddImage(object, SpriteId::RoundedButton, colour);
    GameObject& iconObject = UiObject(scene, "Icon", object.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {30.0f, 6.0f}, {84.0f, 84.0f});
    AddImage(iconObject, icon, kLabel).raycastTarget = false;
    GameObject& textObject = UiObject(scene, "Label", object.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {124.0f, 6.0f}, {290.0f, 120.0f});
    AddText(textObject, label, 44.0f, kLabel, true);
    return object.AddComponent<Button>();
}

// A round bottle button: the bottle's icon, what the press does, and its keyboard key.
Button& AddBottleButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 position, SpriteId icon, const std::string& action,
                        const std::string& key) {
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {150.0f, 150.0f});
    AddImage(object, SpriteId::Circle, kPanel);
    GameObject& iconObject = UiObject(scene, "Icon", object.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.0f, 14.0f}, {88.0f, 88.0f});
    AddImage(iconObject, icon, kLabel).raycastTarget = false;
    GameObject& actionObject = UiObject(scene, "Action", object.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                        {0.0f, 12.0f}, {150.0f, 40.0f});
    AddText(actionObject, action, 28.0f, kLabel, true);
    GameObject& keyObject =
        UiObject(scene, "Key", object.transform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {6.0f, -2.0f}, {40.0f, 40.0f});
    AddText(keyObject, key, 28.0f, kSoftLabel, true);
    return object.AddComponent<Button>();
}

// One gauge row of the top panel: icon, dark track and the fill image over it.
struct Gauge {
    Image* icon = nullptr;
    Image* fill = nullptr;
};
Gauge AddGauge(Scene& scene, Transform& panel, const std::string& name, float top, SpriteId icon,
               glm::vec4 fill) {
    Gauge gauge;
    GameObject& iconObject =
        UiObject(scene, name + "Icon", panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, top}, {90.0f, 90.0f});
    gauge.icon = &AddImage(iconObject, icon, kLabel);
    GameObject& track = UiObject(scene, name + "Track", panel, {0.0f, 1.0f}, {0.0f, 1.0f},
                                 {138.0f, top - 20.0f}, {500.0f, 50.0f});
    AddImage(track, SpriteId::RoundedPanel, kTrack);
    GameObject& fillObject = scene.CreateGameObjectWith<RectTransform>(name + "Fill", &track.transform());
    static_cast<RectTransform&>(fillObject.transform()).Stretch(6.0f);
    gauge.fill = &AddImage(fillObject, SpriteId::RoundedPanel, fill);
    gauge.fill->filled = true;
    return gauge;
}

}  // namespace

void BuildSandboxScene(Scene& scene, Assets& assets) {
    auto& players = assets.single<PlayersContainerAsset>().players;
    PlayerCredentialsAsset* character = players.empty() ? nullptr : players.front();
    auto& gameState = assets.single<GameStatesAsset>();

    // First, before anything reads the keys: the scratch key store with the sandbox's equipment.
    GameObject& directorObject = scene.CreateGameObject("SandboxDirector");
    auto& director = directorObject.AddComponent<SandboxDirector>();
    auto& keys = assets.single<GameKeysAsset>();
    director.UseScratchKeyStore(keys);
    keys.SetBeltSelected(kSandboxBelt);
    keys.SetHatSelected(kSandboxHat);
    keys.SetShoeSelected(kSandboxShoe);
    keys.SetBackpackSelected(kSandboxBackpack);
    director.character = character;
    director.gameState = &gameState;
    director.GetCurrentPlayerCredentialsEvent =
        &assets.channel<DelegateReturnPlayerCredentialsAsset>("GetCurrentPlayerCredentialsEvent");
    director.GameStartEvent = &assets.channel<DelegateEventAsset>("GameStartEvent");
    director.CharcterTurnBackEvent = &assets.channel<DelegateEventAsset>("CharcterTurnBackEvent");
    director.characterReturningCause = &assets.get<BoolAsset>("characterReturningCause");
    director.characterReturningCause->value = false;
    director.DistanceDisplayUIEvent = &assets.channel<DelegateWithIntegerAsset>("DistanceDisplayUIEvent");
    gameState.SetGamePlayState();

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
    auto& follow = cameraObject.AddComponent<CameraFollow>();
    follow.Offset = kCameraOffset;
    follow.camTransform = &cameraObject.transform();
    follow.rotateCameraEvent = &assets.channel<DelegateWithTimeEventAsset>("rotateCameraEvent");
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
    (void)AddSpeedBoastManager(scene, assets, director.GetCurrentPlayerCredentialsEvent);

    // The HUD, laid out on the 1080 x 1920 reference; Expand keeps all of it on screen at any shape.
    GameObject& hud = scene.CreateGameObjectWith<RectTransform>("HUD");
    hud.AddComponent<Canvas>();
    auto& scaler = hud.AddComponent<CanvasScaler>();
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    Transform& root = hud.transform();

    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("TopPanel", &root);
    static_cast<RectTransform&>(panel.transform())
        .Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, {-60.0f, 250.0f});
    AddImage(panel, SpriteId::RoundedPanel, kPanel);
    const Gauge stamina =
        AddGauge(scene, panel.transform(), "Stamina", -26.0f, SpriteId::Stamina, kStaminaFill);
    const Gauge weight = AddGauge(scene, panel.transform(), "Weight", -134.0f, SpriteId::Weight, kWeightFill);
    // The warning: the weight icon in red, pulsing, in place of the normal one while overloaded.
    GameObject& warning = UiObject(scene, "WeightWarning", panel.transform(), {0.0f, 1.0f}, {0.0f, 1.0f},
                                   {30.0f, -134.0f}, {90.0f, 90.0f});
    AddImage(warning, SpriteId::Weight, kWarning);
    Tween::Scale(warning.transform(), 1.18f, 0.35f).SetLoops(-1, LoopType::Yoyo);
    warning.SetActive(false);

    GameObject& distance = UiObject(scene, "Distance", panel.transform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                                    {-36.0f, -24.0f}, {330.0f, 110.0f});
    director.distanceText = &AddText(distance, "0M", 84.0f, kLabel, true, TextAlignment::Right);
    GameObject& frameRate = UiObject(scene, "FrameRate", panel.transform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                                     {-36.0f, -150.0f}, {330.0f, 60.0f});
    frameRate.AddComponent<FPSDisplay>().display_Text =
        &AddText(frameRate, "", 36.0f, kSoftLabel, false, TextAlignment::Right);

    Button& turnBack = AddWideButton(scene, root, "TurnBackButton", {0.0f, 0.0f}, {40.0f, 64.0f}, kTurnBack,
                                     SpriteId::ArrowLeft, "TURN BACK");
    static_cast<RectTransform&>(turnBack.transform()).pivot = {0.0f, 0.0f};
    Button& jump = AddWideButton(scene, root, "JumpButton", {1.0f, 0.0f}, {-40.0f, 64.0f}, kJump,
                                 SpriteId::ArrowUp, "JUMP");
    static_cast<RectTransform&>(jump.transform()).pivot = {1.0f, 0.0f};

    GameObject& belt = scene.CreateGameObjectWith<RectTransform>("BeltButtons", &root);
    static_cast<RectTransform&>(belt.transform())
        .Place({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 270.0f}, {0.0f, 150.0f});
    Transform& beltRoot = belt.transform();
    Button& drinkStamina = AddBottleButton(scene, beltRoot, "DrinkStaminaBottle", {0.0f, 0.5f},
                                           {115.0f, 0.0f}, SpriteId::Bottle, "DRINK", "1");
    Button& throwStamina = AddBottleButton(scene, beltRoot, "ThrowStaminaBottle", {0.0f, 0.5f},
                                           {285.0f, 0.0f}, SpriteId::Bottle, "THROW", "2");
    Button& drinkBoost = AddBottleButton(scene, beltRoot, "DrinkBoastBottle", {1.0f, 0.5f}, {-285.0f, 0.0f},
                                         SpriteId::Boost, "DRINK", "3");
    Button& throwBoost = AddBottleButton(scene, beltRoot, "ThrowBoastBottle", {1.0f, 0.5f}, {-115.0f, 0.0f},
                                         SpriteId::Boost, "THROW", "4");

    GameObject& hint =
        UiObject(scene, "KeyHint", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {760.0f, 48.0f});
    AddImage(hint, SpriteId::RoundedPanel, kPanel).raycastTarget = false;
    GameObject& hintText = scene.CreateGameObjectWith<RectTransform>("Label", &hint.transform());
    static_cast<RectTransform&>(hintText.transform()).Stretch();
    AddText(hintText, "Space jump   Backspace turn back   1-4 bottles", 28.0f, kSoftLabel, false);

    // Gauges and bottle buttons.
    GameObject& hudLogic = scene.CreateGameObject("PlayerCredentialsManager");
    auto& credentials = hudLogic.AddComponent<PlayerCredentialsManager>();
    credentials.staminaEventAsset = &assets.channel<DelegateWithTwoFloatsAsset>("staminaEventAsset");
    credentials.weightEventAsset = &assets.channel<DelegateWithTwoFloatsAsset>("weightEventAsset");
    credentials.staminaFillImageEventAsset =
        &assets.channel<DelegateWithTwoFloatsAsset>("staminaFillImageEventAsset");
    credentials.weightFillImageEventAsset =
        &assets.channel<DelegateWithTwoFloatsAsset>("weightFillImageEventAsset");
    credentials.UpdatePlayerCredentialsTransitionHappenEvent =
        &assets.channel<DelegateEventAsset>("UpdatePlayerCredentialsTransitionHappenEvent");
    credentials.GetCurrentPlayerCredentialsEvent = director.GetCurrentPlayerCredentialsEvent;
    auto& gauges = hudLogic.AddComponent<PlayerCredentialsUIManager>();
    gauges.staminaFillImage = stamina.fill;
    gauges.weightFillImage = weight.fill;
    gauges.weigttNormalImage = weight.icon;
    gauges.weigthAnimationImage = warning.GetComponent<Image>();
    gauges.staminaFillImageEventAsset = credentials.staminaFillImageEventAsset;
    gauges.weightFillImageEventAsset = credentials.weightFillImageEventAsset;

    // What the buttons do. Actions hold weak references: a press may come while the scene goes.
    const Ref<InputManager> inputRef(input);
    jump.onPressed.push_back([inputRef] {
        if (InputManager* i = inputRef.get()) i->ButtonPressDown();
    });
    jump.onReleased.push_back([inputRef] {
        if (InputManager* i = inputRef.get()) i->ButtonPressUp();
    });
    const Ref<SandboxDirector> directorRef(director);
    turnBack.onClick.push_back([directorRef] {
        if (SandboxDirector* d = directorRef.get()) d->TurnBack();
    });
    director.hiddenOnTurnBack = {&turnBack.gameObject(), &throwStamina.gameObject(),
                                 &throwBoost.gameObject()};
    const Ref<PlayerCredentialsManager> credentialsRef(credentials);
    auto bind = [&credentialsRef](Button& button, void (PlayerCredentialsManager::*action)(GameObject*)) {
        const Ref<GameObject> self(button.gameObject());
        button.onClick.push_back([credentialsRef, self, action] {
            PlayerCredentialsManager* manager = credentialsRef.get();
            if (manager != nullptr && self) (manager->*action)(self.get());
        });
    };
    bind(drinkStamina, &PlayerCredentialsManager::drinkStaminaBottle);
    bind(throwStamina, &PlayerCredentialsManager::ThrowStaminaBottle);
    bind(drinkBoost, &PlayerCredentialsManager::drinkBoastBottle);
    bind(throwBoost, &PlayerCredentialsManager::ThrowBoastBottle);

    auto& shortcuts = hud.AddComponent<KeyboardShortcuts>();
    shortcuts.Add(Key::Space, jump).padButton = PadButton::A;
    shortcuts.Add(Key::Backspace, turnBack).padButton = PadButton::B;
    shortcuts.Add(Key::Digit1, drinkStamina);
    shortcuts.Add(Key::Digit2, throwStamina);
    shortcuts.Add(Key::Digit3, drinkBoost);
    shortcuts.Add(Key::Digit4, throwBoost);
}

}  // namespace hh
