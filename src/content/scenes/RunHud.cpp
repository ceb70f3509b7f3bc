#include "content/scenes/RunHud.h"

#include <string>

#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RowLayout.h"
#include "presentation/BottleCountBadge.h"
#include "presentation/FPSDisplay.h"
#include "run/PlayerCredentialsManager.h"
#include "run/PlayerCredentialsUIManager.h"
#include "run/PointOfNoReturnMarker.h"

namespace hh {

namespace {

// The HUD's palette.
constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.16f, 0.9f};
constexpr glm::vec4 kTrack = Palette::kTrack;
constexpr glm::vec4 kStaminaFill{0.36f, 0.86f, 0.42f, 1.0f};
constexpr glm::vec4 kWeightFill{1.0f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kWarning = Palette::kWarning;
constexpr glm::vec4 kJump{0.12f, 0.36f, 0.78f, 1.0f};
constexpr glm::vec4 kTurnBack{0.72f, 0.32f, 0.06f, 1.0f};
constexpr glm::vec4 kLabel = Palette::kLabel;
constexpr glm::vec4 kSoftLabel = Palette::kSoftLabel;
// The flash of stamina lost to a hurdle, and the point-of-no-return marker: white over the green fill
// and the dark track alike, with a dark edge for the marker.
constexpr glm::vec4 kLossFlash{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMarkerEdge{0.04f, 0.05f, 0.09f, 1.0f};
constexpr glm::vec4 kMarker{1.0f, 1.0f, 1.0f, 1.0f};

// The bottle buttons: discs darker than the panel, so that the white icon and label stand out, and the
// dark figure on the gold badge.
constexpr glm::vec4 kBottleDisc{0.08f, 0.10f, 0.18f, 0.92f};
constexpr glm::vec4 kBadgeText{0.10f, 0.08f, 0.02f, 1.0f};
constexpr float kBottleSize = 170.0f;
// The carried coins: big gold figures with a dark rim, distinct from the wallet's white ones.
constexpr glm::vec4 kCarried{1.0f, 0.84f, 0.28f, 1.0f};
constexpr glm::vec4 kCarriedRim{0.16f, 0.09f, 0.0f, 1.0f};

constexpr float kTrackWidth = 470.0f;

// The gauge panel's gap to the top edge (or to the top bar).
constexpr float kPanelMargin = 36.0f;

// A wide rounded button with an icon on its left and a label.
Button& AddWideButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec4 colour, SpriteId icon, const std::string& label) {
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {430.0f, 170.0f});
    AddImage(object, SpriteId::RoundedButton, colour);
    GameObject& iconObject = UiObject(scene, "Icon", object.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {30.0f, 6.0f}, {84.0f, 84.0f});
    // The icon takes no hits itself, so a press on it falls to the background image of the object
    // that carries the Button.
    AddImage(iconObject, icon, kLabel).raycastTarget = false;
    GameObject& textObject = UiObject(scene, "Label", object.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {124.0f, 6.0f}, {290.0f, 120.0f});
    AddText(textObject, label, 44.0f, kLabel, true);
    return object.AddComponent<Button>();
}

// A round bottle button: the bottle's icon and what the press does, both inside the circle, and a
// badge on its rim with the bottles of its kind left.
Button& AddBottleButton(Scene& scene, Transform& parent, const std::string& name, SpriteId icon,
                        const std::string& action, bool boast, Assets& assets) {
    GameObject& object =
        UiObject(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kBottleSize, kBottleSize});
    AddImage(object, SpriteId::Circle, kBottleDisc);
    GameObject& iconObject = UiObject(scene, "Icon", object.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.0f, 20.0f}, {80.0f, 80.0f});
    AddImage(iconObject, icon, kLabel).raycastTarget = false;
    // Kept to the circle's inner chord, so that the word never reaches the rim.
    GameObject& actionObject = UiObject(scene, "Action", object.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                        {0.0f, 30.0f}, {112.0f, 34.0f});
    AddText(actionObject, action, 26.0f, kLabel, true);
    GameObject& badge = UiObject(scene, "CountBadge", object.transform(), {1.0f, 1.0f}, {0.5f, 0.5f},
                                 {-22.0f, -22.0f}, {64.0f, 64.0f});
    AddImage(badge, SpriteId::Circle, Palette::kGold).raycastTarget = false;
    GameObject& countObject = UiStretched(scene, "Count", badge.transform());
    Text& count = AddText(countObject, "", 36.0f, kBadgeText, true);
    auto& counter = object.AddComponent<BottleCountBadge>(
        BottleCountBadge::Links{GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent});
    counter.boast = boast;
    counter.countText = &count;
    counter.badge = &badge;
    return object.AddComponent<Button>();
}

// One gauge row of the top panel: icon, dark track and the fill image over it.
struct Gauge {
    // The scene owns what these point to. The weight gauge's icon and track are used further on,
    // for the warning and the slow-down words, while of the stamina gauge only the fill is used.
    Image* icon = nullptr;
    Image* fill = nullptr;
    Transform* track = nullptr;
};
Gauge AddGauge(Scene& scene, Transform& panel, const std::string& name, float top, SpriteId icon,
               glm::vec4 fill) {
    Gauge gauge;
    GameObject& iconObject =
        UiObject(scene, name + "Icon", panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, top}, {90.0f, 90.0f});
    gauge.icon = &AddImage(iconObject, icon, kLabel);
    GameObject& track = UiObject(scene, name + "Track", panel, {0.0f, 1.0f}, {0.0f, 1.0f},
                                 {138.0f, top - 20.0f}, {kTrackWidth, 50.0f});
    AddImage(track, SpriteId::RoundedPanel, kTrack);
    GameObject& fillObject = scene.CreateGameObjectWith<RectTransform>(name + "Fill", &track.transform());
    static_cast<RectTransform&>(fillObject.transform()).Stretch(6.0f);
    gauge.fill = &AddImage(fillObject, SpriteId::RoundedPanel, fill);
    gauge.fill->filled = true;
    gauge.track = &track.transform();
    return gauge;
}

// The top panel's pieces the HUD's logic draws on.
struct TopPanel {
    GameObject* panel = nullptr;
    Gauge stamina;
    Gauge weight;
    Image* warningImage = nullptr;
    Image* slowDownFill = nullptr;
    Text* slowDownText = nullptr;
    Image* lossFlashImage = nullptr;
    RectTransform* markerRect = nullptr;
    Text* distanceText = nullptr;
    Text* carriedText = nullptr;
    Text* frameRateText = nullptr;
};

// The panel with its two gauges, and the weight warning in place of the weight icon.
TopPanel AddGaugePanel(Scene& scene, Transform& root, const RunHudSettings& settings) {
    TopPanel top;
    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("TopPanel", &root);
    static_cast<RectTransform&>(panel.transform())
        .Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kPanelMargin - settings.topBarHeight},
               {-60.0f, 250.0f});
    AddImage(panel, SpriteId::RoundedPanel, kPanel);
    top.panel = &panel;
    top.stamina = AddGauge(scene, panel.transform(), "Stamina", -26.0f, SpriteId::Stamina, kStaminaFill);
    top.weight = AddGauge(scene, panel.transform(), "Weight", -134.0f, SpriteId::Weight, kWeightFill);
    // The warning: the weight icon in red, pulsing, in place of the normal one while overloaded.
    GameObject& warning = UiObject(scene, "WeightWarning", panel.transform(), {0.0f, 1.0f}, {0.0f, 1.0f},
                                   {30.0f, -134.0f}, {90.0f, 90.0f});
    top.warningImage = &AddImage(warning, SpriteId::Weight, kWarning);
    Tween::Scale(warning.transform(), 1.18f, 0.35f).SetLoops(-1, LoopType::Yoyo);
    warning.SetActive(false);
    return top;
}

// Over the weight fill while overloaded: how much of the load's whole slow-down is reached, in the
// warning colour, and the speed lost in words.
void AddWeightSlowDown(Scene& scene, TopPanel& top) {
    GameObject& slowDown =
        scene.CreateGameObjectWith<RectTransform>("WeightSlowDown", &top.weight.fill->transform());
    static_cast<RectTransform&>(slowDown.transform()).Stretch();
    top.slowDownFill = &AddImage(slowDown, SpriteId::RoundedPanel, kWarning);
    top.slowDownFill->filled = true;
    top.slowDownFill->raycastTarget = false;
    slowDown.SetActive(false);
    GameObject& slowDownLabel = UiStretched(scene, "WeightSlowDownLabel", *top.weight.track);
    top.slowDownText = &AddText(slowDownLabel, "", 34.0f, kLabel, true);
    slowDownLabel.SetActive(false);
}

// The part of the stamina gauge a hurdle took, flashed over the fill, and the point of no return.
void AddStaminaMarks(Scene& scene, TopPanel& top) {
    GameObject& lossFlash =
        scene.CreateGameObjectWith<RectTransform>("StaminaLossFlash", &top.stamina.fill->transform());
    top.lossFlashImage = &AddImage(lossFlash, SpriteId::RoundedPanel, kLossFlash);
    top.lossFlashImage->raycastTarget = false;
    lossFlash.SetActive(false);

    // The point of no return: a tick across the stamina gauge, standing out above and below it.
    GameObject& marker =
        scene.CreateGameObjectWith<RectTransform>("PointOfNoReturn", &top.stamina.fill->transform());
    top.markerRect = &static_cast<RectTransform&>(marker.transform());
    top.markerRect->Place({0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 30.0f});
    AddImage(marker, SpriteId::RoundedPanel, kMarkerEdge).raycastTarget = false;
    GameObject& markerCore = UiStretched(scene, "Core", marker.transform(), 4.0f);
    AddImage(markerCore, SpriteId::RoundedPanel, kMarker).raycastTarget = false;
    // A small house over the tick: this much stamina is what the way home takes.
    GameObject& markerHome =
        UiObject(scene, "Home", marker.transform(), {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {44.0f, 44.0f});
    AddImage(markerHome, SpriteId::Home, kLabel).raycastTarget = false;
}

// The distance, the carried coins and the frame rate, at the panel's right.
void AddReadouts(Scene& scene, TopPanel& top, const RunHudSettings& settings) {
    Transform& panel = top.panel->transform();
    GameObject& distance =
        UiObject(scene, "Distance", panel, {1.0f, 1.0f}, {1.0f, 1.0f}, {-36.0f, -24.0f}, {330.0f, 110.0f});
    top.distanceText = &AddText(distance, "0M", 84.0f, kLabel, true, TextAlignment::Right);
    // The coins on the back, beside the load bar: the haul at stake, not the wallet.
    GameObject& carried = UiObject(scene, "CarriedCoins", panel, {1.0f, 1.0f}, {1.0f, 1.0f},
                                   {-36.0f, -128.0f}, {250.0f, 100.0f});
    top.carriedText = &AddText(carried, "0", 92.0f, kCarried, true, TextAlignment::Right);
    top.carriedText->outline = 5.0f;
    top.carriedText->outlineColour = kCarriedRim;
    GameObject& carriedIcon = UiObject(scene, "CarriedCoinsIcon", panel, {1.0f, 1.0f}, {1.0f, 1.0f},
                                       {-290.0f, -138.0f}, {80.0f, 80.0f});
    AddImage(carriedIcon, SpriteId::Coin, kLabel).raycastTarget = false;
    GameObject& frameRate =
        UiObject(scene, "FrameRate", panel, {1.0f, 0.0f}, {1.0f, 1.0f}, {-36.0f, -8.0f}, {330.0f, 60.0f});
    top.frameRateText = &AddText(frameRate, "", 36.0f, kSoftLabel, false, TextAlignment::Right);
    if (settings.showFrameRate) {
        frameRate.AddComponent<FPSDisplay>().display_Text = top.frameRateText;
    } else {
        frameRate.SetActive(false);
    }
}

// The buttons at the bottom of the screen.
struct Controls {
    GameObject* group = nullptr;
    Button* turnBack = nullptr;
    Button* jump = nullptr;
    GameObject* belt = nullptr;
    Button* drinkStamina = nullptr;
    Button* throwStamina = nullptr;
    Button* drinkBoost = nullptr;
    Button* throwBoost = nullptr;
    GameObject* drinkPrompt = nullptr;
};

// The controls besides the jump button (turn back and the bottles), in one group that the first run's
// lesson holds back until the jump has been learnt, and the jump button itself.
Controls AddControls(Scene& scene, Transform& root, Assets& assets) {
    Controls controls;
    controls.group = &UiStretched(scene, "RunControls", root);
    Transform& group = controls.group->transform();
    controls.turnBack = &AddWideButton(scene, group, "TurnBackButton", {0.0f, 0.0f}, {40.0f, 64.0f},
                                       kTurnBack, SpriteId::ArrowLeft, "TURN BACK");
    static_cast<RectTransform&>(controls.turnBack->transform()).pivot = {0.0f, 0.0f};
    controls.jump = &AddWideButton(scene, root, "JumpButton", {1.0f, 0.0f}, {-40.0f, 64.0f}, kJump,
                                   SpriteId::ArrowUp, "JUMP");
    static_cast<RectTransform&>(controls.jump->transform()).pivot = {1.0f, 0.0f};

    GameObject& belt = scene.CreateGameObjectWith<RectTransform>("BeltButtons", &group);
    static_cast<RectTransform&>(belt.transform())
        .Place({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 270.0f}, {0.0f, 150.0f});
    controls.belt = &belt;
    Transform& beltRoot = belt.transform();
    // Packed side by side: a kind that runs out leaves no gap.
    belt.AddComponent<RowLayout>().spacing = 24.0f;
    controls.drinkStamina =
        &AddBottleButton(scene, beltRoot, "DrinkStaminaBottle", SpriteId::Bottle, "DRINK", false, assets);
    controls.throwStamina =
        &AddBottleButton(scene, beltRoot, "ThrowStaminaBottle", SpriteId::Bottle, "THROW", false, assets);
    controls.drinkBoost =
        &AddBottleButton(scene, beltRoot, "DrinkBoastBottle", SpriteId::Boost, "DRINK", true, assets);
    controls.throwBoost =
        &AddBottleButton(scene, beltRoot, "ThrowBoastBottle", SpriteId::Boost, "THROW", true, assets);
    // Above the stamina drink button while the exhausted runner can still be revived.
    GameObject& drinkPrompt = UiObject(scene, "DrinkPrompt", controls.drinkStamina->transform(), {0.5f, 1.0f},
                                       {0.5f, 1.0f}, {0.0f, 56.0f}, {260.0f, 70.0f});
    AddImage(drinkPrompt, SpriteId::RoundedPanel, kStaminaFill).raycastTarget = false;
    GameObject& drinkPromptLabel = UiStretched(scene, "Label", drinkPrompt.transform());
    AddText(drinkPromptLabel, "DRINK!", 40.0f, kPanel, true);
    drinkPrompt.SetActive(false);
    controls.drinkPrompt = &drinkPrompt;
    return controls;
}

// The gauges' relay and drawer. Apart from the panel, so that they follow the character while the
// panel is hidden.
PlayerCredentialsManager& AddGaugeRelay(GameObject& logic, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    return logic.AddComponent<PlayerCredentialsManager>(PlayerCredentialsManager::Links{
        .staminaEventAsset = channels.staminaEventAsset,
        .weightEventAsset = channels.weightEventAsset,
        .staminaFillImageEventAsset = channels.staminaFillImageEventAsset,
        .weightFillImageEventAsset = channels.weightFillImageEventAsset,
        .UpdatePlayerCredentialsTransitionHappenEvent = channels.UpdatePlayerCredentialsTransitionHappenEvent,
        .GetCurrentPlayerCredentialsEvent = channels.GetCurrentPlayerCredentialsEvent,
    });
}

PlayerCredentialsUIManager& AddGaugeDrawer(GameObject& logic, Assets& assets, const TopPanel& top,
                                           const PlayerCredentialsManager& credentials) {
    auto& gauges = logic.AddComponent<PlayerCredentialsUIManager>(PlayerCredentialsUIManager::Links{
        .staminaFillImageEventAsset = credentials.links.staminaFillImageEventAsset,
        .weightFillImageEventAsset = credentials.links.weightFillImageEventAsset,
        .HurdleHitEvent = GameChannels::Of(assets).HurdleHitEvent,
    });
    gauges.staminaFillImage = top.stamina.fill;
    gauges.weightFillImage = top.weight.fill;
    gauges.weigttNormalImage = top.weight.icon;
    gauges.weigthAnimationImage = top.warningImage;
    gauges.slowDownFillImage = top.slowDownFill;
    gauges.slowDownText = top.slowDownText;
    gauges.staminaLossFlash = top.lossFlashImage;
    gauges.carriedCoinsText = top.carriedText;
    return gauges;
}

PointOfNoReturnMarker& AddNoReturnMarker(GameObject& logic, Assets& assets, const TopPanel& top,
                                         const PlayerCredentialsManager& credentials) {
    auto& noReturn = logic.AddComponent<PointOfNoReturnMarker>(PointOfNoReturnMarker::Links{
        .PointOfNoReturnEvent = GameChannels::Of(assets).PointOfNoReturnEvent,
        .staminaFillImageEventAsset = credentials.links.staminaFillImageEventAsset,
        .soundData = assets.single<SoundDataAsset>(),
    });
    noReturn.marker = top.markerRect;
    noReturn.AS = &logic.AddComponent<AudioSource>();
    noReturn.staminaFill = top.stamina.fill;
    noReturn.staminaColour = kStaminaFill;
    return noReturn;
}

// Each bottle button hands its own object to its action, which hides it once its kind runs out.
void BindBottleButtons(const Controls& controls, PlayerCredentialsManager& credentials) {
    controls.drinkStamina->onClick.AddListener(credentials, &PlayerCredentialsManager::drinkStaminaBottle,
                                               controls.drinkStamina->gameObject());
    controls.throwStamina->onClick.AddListener(credentials, &PlayerCredentialsManager::ThrowStaminaBottle,
                                               controls.throwStamina->gameObject());
    controls.drinkBoost->onClick.AddListener(credentials, &PlayerCredentialsManager::drinkBoastBottle,
                                             controls.drinkBoost->gameObject());
    controls.throwBoost->onClick.AddListener(credentials, &PlayerCredentialsManager::ThrowBoastBottle,
                                             controls.throwBoost->gameObject());
}

KeyboardShortcuts& AddShortcuts(GameObject& canvas, const Controls& controls) {
    auto& shortcuts = canvas.AddComponent<KeyboardShortcuts>();
    shortcuts.Add(Key::Space, *controls.jump).padButton = PadButton::A;
    shortcuts.Add(Key::Backspace, *controls.turnBack).padButton = PadButton::B;
    shortcuts.Add(Key::Digit1, *controls.drinkStamina);
    shortcuts.Add(Key::Digit2, *controls.throwStamina);
    shortcuts.Add(Key::Digit3, *controls.drinkBoost);
    shortcuts.Add(Key::Digit4, *controls.throwBoost);
    return shortcuts;
}

}  // namespace

RunHud BuildRunHud(Scene& scene, Assets& assets, const RunHudSettings& settings) {
    // Expand keeps all of the reference layout on screen at any shape.
    GameObject& canvas = scene.CreateGameObjectWith<RectTransform>("HUD");
    // Over the menu, whose panels slide off across the HUD's buttons as the run begins; under the
    // tutorial's hints, the coin counter and the pop-ups.
    canvas.AddComponent<Canvas>().sortingOrder = 1;
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    scaler.maxWidth = kSafeAreaWidth;
    GameObject& dialogue = UiStretched(scene, "GamePlayDialogue", canvas.transform());
    Transform& root = dialogue.transform();

    GameObject& topBar = scene.CreateGameObjectWith<RectTransform>("TopBar", &root);
    auto& topBarRect = static_cast<RectTransform&>(topBar.transform());
    topBarRect.Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, settings.topBarHeight});

    TopPanel top = AddGaugePanel(scene, root, settings);
    AddWeightSlowDown(scene, top);
    AddStaminaMarks(scene, top);
    AddReadouts(scene, top, settings);
    const Controls controls = AddControls(scene, root, assets);
    if (settings.keyHint) {
        (void)AddKeyHint(scene, root, "KeyHint", {0.5f, 0.0f}, {0.0f, 2.0f}, 1000.0f,
                         "Space jump   Backspace turn back   1-4 bottles");
    }

    GameObject& logic = scene.CreateGameObject("PlayerCredentialsManager");
    auto& credentials = AddGaugeRelay(logic, assets);
    auto& gauges = AddGaugeDrawer(logic, assets, top, credentials);
    auto& noReturn = AddNoReturnMarker(logic, assets, top, credentials);
    BindBottleButtons(controls, credentials);
    auto& shortcuts = AddShortcuts(canvas, controls);

    return RunHud{
        .canvas = canvas,
        .gamePlayDialogue = dialogue,
        .topBar = topBarRect,
        .staminaFill = *top.stamina.fill,
        .weightFill = *top.weight.fill,
        .distanceText = *top.distanceText,
        .frameRateText = *top.frameRateText,
        .CharacterTurnBackBtn = *controls.turnBack,
        .JumpParent = *controls.group,
        .JumpButton = *controls.jump,
        .beltButtonsParent = *controls.belt,
        .drinkStaminaBottleButton = *controls.drinkStamina,
        .throwStaminaBottleButton = *controls.throwStamina,
        .drinkBoastBottleButton = *controls.drinkBoost,
        .throwBoastBottleButton = *controls.throwBoost,
        .credentials = credentials,
        .gauges = gauges,
        .pointOfNoReturn = noReturn,
        .drinkPrompt = *controls.drinkPrompt,
        .shortcuts = shortcuts,
    };
}

}  // namespace hh
