/*
 * Builds the main menu as one tree of widgets under a single dialogue object, then attaches the
 * components that run it. The small Add functions create widgets and return structs of non-owning
 * pointers, which later steps pass on to the logic, so a widget has to exist before the component
 * that uses it. The components meet mainly through shared channel objects, looked up once at the
 * start. Presses reach them through listeners on the buttons, and the keyboard and pad shortcuts
 * name those same buttons as their targets. Order also matters for the picture: siblings added
 * later are drawn on top, and the slide set-up walks the finished list of the dialogue's children.
 */
#include "content/scenes/MainMenuScreen.h"

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "content/data/CharacterProfiles.h"
#include "content/scenes/DailyTableScreen.h"
#include "content/scenes/SettingsScreen.h"
#include "content/scenes/ShopScreen.h"
#include "content/scenes/StatsPanel.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/DailyRun.h"
#include "flow/PlayerSelectionManager.h"
#include "menu/MainMenuUI.h"
#include "menu/ToolTipHandler.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FocusRing.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "presentation/CarouselSlide.h"
#include "presentation/CharacterNamePlate.h"
#include "presentation/PanelMotion.h"
#include "presentation/PlayButtonLook.h"
#include "presentation/PurchaseCelebration.h"
#include "presentation/SmoothFollow.h"
#include "track/DailyCourseAsset.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

namespace {

// The menu from the bottom of the reference screen up: key hint, Play (or Buy), energy, the stats rows,
// then the model with the carousel arrows beside it, the title and the coin counter. Two slots stay
// free for the shop: bottom left beside Play, and top right beside the coin counter.
constexpr float kPlayBottom = 180.0f;
// The width leaves room for a 200-wide button on each side. On the 1080 reference Play covers x
// 240 to 840 and DAILY covers 860 to 1060, a gap of 20. The shop and DAILY buttons also take their
// height from here, so the row stays level if it changes.
constexpr glm::vec2 kPlaySize{600.0f, 180.0f};
// Stacked by hand on the rows around it: Play ends at 180 + 180 = 360, the 150-high energy row
// covers 384 to 534, and the stats start at 556. Changing one height means moving the values above
// it.
constexpr float kEnergyBottom = 384.0f;
constexpr float kStatsBottom = 556.0f;
constexpr float kArrowHeight = 380.0f;       // above the screen's centre, beside the model
constexpr float kUnlockedBannerY = 1330.0f;  // over the pedestal
constexpr float kNamePlateBottom = 1060.0f;  // on the pedestal's front, over the stats panel's edge

// A round arrow button: the circle is the press area, the arrow image on it changes its look.
Button& AddArrow(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 position, SpriteId sprite, Image** arrow) {
    // The anchor is also the pivot, so the position is measured from the screen's edge to the
    // button's own near edge. With anchor x 0 and position x 120, the 170-wide circle covers 120
    // to 290 from the left; the right-hand arrow mirrors this with -120.
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {170.0f, 170.0f});
    AddImage(object, SpriteId::Circle, Palette::kPanel);
    // The icon is a child drawn over the circle and takes no raycasts, so a press on it lands on
    // the circle that carries the Button. The caller gets the icon's image through the out
    // parameter, which must not be null.
    GameObject& icon = UiObject(scene, "Arrow", object.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {128.0f, 128.0f});
    *arrow = &AddImage(icon, sprite, Palette::kArrow);
    (*arrow)->raycastTarget = false;
    return object.AddComponent<Button>();
}

// The channels the menu's pieces share.
struct MenuChannels {
    // A channel that is asked and gives an answer back; the purchase check below tests for a
    // subscriber before it asks.
    DelegateReturnPlayerCredentialsAsset* currentCharacter = nullptr;
    DelegateEventThatReturnObjectAsset* currentObject = nullptr;
    DelegateWithPlayerCredentialsAsset* update = nullptr;
    DelegateEventAsset* gameStart = nullptr;
    DelegateWithTimeEventAsset* energyBar = nullptr;
    DelegateWithPlayerCredentialsAndObjectAsset* setPlayer = nullptr;
};

// Takes the addresses of the channel objects, not copies, so that each component handed one of
// them talks over the same object. The GameChannels object has to outlive the components built
// from this struct.
MenuChannels LookUpMenuChannels(Assets& assets) {
    MenuChannels channels;
    channels.currentCharacter = &GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent;
    channels.currentObject = &GameChannels::Of(assets).getMeCurrentSelectedPlayerEvent;
    channels.update = &GameChannels::Of(assets).updatePlayerCredentials_UI_Event;
    channels.gameStart = &GameChannels::Of(assets).GameStartEvent;
    channels.energyBar = &GameChannels::Of(assets).EnergyFillBarWithAnimation_UI_Event;
    channels.setPlayer = &GameChannels::Of(assets).PlayerSetPlayerEvent;
    return channels;
}

void AddTitle(Scene& scene, Transform& root) {
    GameObject& title =
        UiObject(scene, "Title", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {1000.0f, 130.0f});
    // Rimmed in dark blue, so that it reads over the sky.
    Text& titleText = AddText(title, "HAUL HOME", 100.0f, Palette::kLabel, true);
    titleText.outline = 6.0f;
    titleText.outlineColour = {0.06f, 0.12f, 0.32f, 1.0f};
}

// The carousel's arrows on both sides of the model.
struct CarouselArrows {
    // The two images are the icons whose look changes; the two buttons are the press areas that
    // listeners and shortcuts attach to.
    Image* previousArrow = nullptr;
    Image* nextArrow = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
};

CarouselArrows AddCarouselArrows(Scene& scene, Transform& root) {
    CarouselArrows arrows;
    arrows.previous = &AddArrow(scene, root, "PreviousButton", {0.0f, 0.5f}, {120.0f, kArrowHeight},
                                SpriteId::ArrowRight, &arrows.previousArrow);
    // Only the icon's transform is turned, not the button. The turn stays when another sprite is
    // put on the image, so the unavailable look points left as well without a mirrored picture of
    // its own.
    arrows.previousArrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    arrows.next = &AddArrow(scene, root, "NextButton", {1.0f, 0.5f}, {-120.0f, kArrowHeight},
                            SpriteId::ArrowRight, &arrows.nextArrow);
    return arrows;
}

// The plate with the name of the character on show, on the pedestal's front.
void AddNamePlate(Scene& scene, Transform& root, GameObject& dialogue, Assets& assets,
                  DelegateReturnPlayerCredentialsAsset* currentCharacter) {
    GameObject& plate = UiObject(scene, "NamePlate", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                 {0.0f, kNamePlateBottom}, {340.0f, 70.0f});
    AddImage(plate, SpriteId::RoundedPanel, Palette::kPlate).raycastTarget = false;
    // Lies over the plate, 5 units in from each side, so the plate's colour shows as a thin border
    // around a 330 by 60 face. The name is added after it, and is therefore drawn on top of it.
    GameObject& plateRim = UiStretched(scene, "Rim", plate.transform(), 5.0f);
    AddImage(plateRim, SpriteId::RoundedPanel, Palette::kPanelSolid).raycastTarget = false;
    GameObject& plateName = UiStretched(scene, "CharacterNameText", plate.transform(), 8.0f);
    Text& nameText = AddText(plateName, "", 46.0f, Palette::kGold, true);
    nameText.raycastTarget = false;
    // Sits on the dialogue, not on the plate, and is handed the plate and its label as separate
    // objects to work on.
    auto& namePlate = dialogue.AddComponent<CharacterNamePlate>(CharacterNamePlate::Links{*currentCharacter});
    namePlate.plate = &plate;
    namePlate.label = &nameText;
    // Turns the shown character into a name by looking its identity's Id up in the profiles on
    // each call. No character, no identity or no profile for that Id gives an empty string, not a
    // failure. The lambda holds assets by reference, so assets must outlive the name plate.
    namePlate.nameOf = [&assets](const PlayerCredentialsAsset* shown) {
        if (shown == nullptr || shown->characterIdentity == nullptr) return std::string();
        const CharacterProfile* profile =
            assets.single<CharacterProfiles>().Find(shown->characterIdentity->Id);
        return profile != nullptr ? profile->name : std::string();
    };
}

// Energy: icon, count, bar and the refill timer line.
struct EnergyRow {
    Text* energyText = nullptr;
    Image* energyFill = nullptr;
    // Parent of both the caption and the time, so that the whole timer line is shown or hidden
    // with one switch.
    GameObject* timerParent = nullptr;
    Text* timerText = nullptr;
};

// The upper line is laid out from the panel's left edge: icon 26 to 122, count 130 to 290, bar 300
// to 690, which leaves 30 free on the right of the 720-wide panel. Widening one piece means
// shifting those after it.
EnergyRow AddEnergyRow(Scene& scene, Transform& root) {
    EnergyRow row;
    GameObject& energyPanel = UiObject(scene, "EnergyPanel", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                       {0.0f, kEnergyBottom}, {720.0f, 150.0f});
    AddImage(energyPanel, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
    GameObject& energyIcon = UiObject(scene, "EnergyIcon", energyPanel.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {26.0f, 14.0f}, {96.0f, 96.0f});
    AddImage(energyIcon, SpriteId::Energy, Palette::kLabel).raycastTarget = false;
    GameObject& energyCount = UiObject(scene, "EnergyText", energyPanel.transform(), {0.0f, 0.5f},
                                       {0.0f, 0.5f}, {130.0f, 30.0f}, {160.0f, 80.0f});
    // The text is a placeholder; the label is handed to MainMenuUI, which the real count depends
    // on.
    row.energyText = &AddText(energyCount, "3/3", 60.0f, Palette::kLabel, true, TextAlignment::Left);
    GameObject& barTrack = UiObject(scene, "EnergyBarTrack", energyPanel.transform(), {0.0f, 0.5f},
                                    {0.0f, 0.5f}, {300.0f, 30.0f}, {390.0f, 46.0f});
    AddImage(barTrack, SpriteId::RoundedPanel, Palette::kTrack).raycastTarget = false;
    // The fill is 6 units in from the track on each side, which makes it 378 by 34. As a
    // horizontally filled image it reveals part of its picture instead of being resized, so the
    // rounded shape is not squeezed when energy is low.
    GameObject& barFill = UiStretched(scene, "EnergyFillBar", barTrack.transform(), 6.0f);
    row.energyFill = &AddImage(barFill, SpriteId::RoundedPanel, Palette::kEnergy);
    row.energyFill->filled = true;
    row.energyFill->fillMethod = ImageFillMethod::Horizontal;
    row.energyFill->raycastTarget = false;
    // Starts at the same x as the count, 130, and fits right under it: the count's box reaches
    // down to 30 - 40 = -10 from the panel's middle, and this one begins at -38 + 28 = -10.
    GameObject& timerParent = UiObject(scene, "EnergyTimerParent", energyPanel.transform(), {0.0f, 0.5f},
                                       {0.0f, 0.5f}, {130.0f, -38.0f}, {560.0f, 56.0f});
    GameObject& timerLabel = UiObject(scene, "EnergyTimerLabel", timerParent.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 56.0f});
    AddText(timerLabel, "NEXT ENERGY IN", 34.0f, Palette::kSoftLabel, false, TextAlignment::Left);
    GameObject& timerValue = UiObject(scene, "EnergyTimerText", timerParent.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {300.0f, 0.0f}, {260.0f, 56.0f});
    row.timerText = &AddText(timerValue, "", 40.0f, Palette::kLabel, true, TextAlignment::Left);
    // Starts hidden, so the caption does not stand there without a time beside it. MainMenuUI
    // receives this object together with the time's label.
    timerParent.SetActive(false);
    row.timerParent = &timerParent;
    return row;
}

// Play, or the price of a character not yet owned (bought through the stats panel's operations).
struct PlayButtons {
    Button* play = nullptr;
    Button* buy = nullptr;
    Text* buyLabel = nullptr;
};

PlayButtons AddPlayButtons(Scene& scene, Transform& root, const MenuChannels& channels) {
    PlayButtons buttons;
    Text* playLabel = nullptr;
    Button& play = AddLabelButton(scene, root, "PlayButton", {0.5f, 0.0f}, {0.0f, kPlayBottom}, kPlaySize,
                                  Palette::kPlay, "PLAY", 96.0f, &playLabel);
    // Asks through the same channel as the name plate, so the button's look and the name refer to
    // the same character. The face is the Image on the button's own object, fetched here because
    // AddLabelButton hands back only the button and its label.
    auto& playLook =
        play.gameObject().AddComponent<PlayButtonLook>(PlayButtonLook::Links{*channels.currentCharacter});
    playLook.face = play.gameObject().GetComponent<Image>();
    playLook.label = playLabel;
    playLook.availableColour = Palette::kPlay;
    buttons.play = &play;
    buttons.buy = &AddLabelButton(scene, root, "CharacterBuyButton", {0.5f, 0.0f}, {0.0f, kPlayBottom},
                                  kPlaySize, Palette::kGold, "BUY", 80.0f, &buttons.buyLabel);
    // Buy has the same place and size as Play and was added after it, so it would cover Play if it
    // started active.
    buttons.buy->gameObject().SetActive(false);
    return buttons;
}

// DAILY, at the bottom right beside Play: the course of the day, with today's best haul on it.
struct DailyButton {
    GameObject* object = nullptr;
    Text* bestText = nullptr;
    Button* button = nullptr;
};

// Anchored and pivoted at the bottom right corner, so x -20 leaves a 20-unit margin to the
// screen's edge at whatever width the canvas has.
DailyButton AddDailyButton(Scene& scene, Transform& root) {
    DailyButton daily;
    GameObject& dailyObject = UiObject(scene, "DailyButton", root, {1.0f, 0.0f}, {1.0f, 0.0f},
                                       {-20.0f, kPlayBottom}, {200.0f, kPlaySize.y});
    AddImage(dailyObject, SpriteId::RoundedButton, Palette::kDaily);
    // The caption hangs from the top and the best haul stands on the bottom. In the 180-high
    // button the caption's box ends 94 below the top, which is 86 above the bottom, and the haul's
    // box reaches up to 26 + 50 = 76, so 10 units stay between them.
    GameObject& dailyLabel = UiObject(scene, "Label", dailyObject.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -30.0f}, {184.0f, 64.0f});
    AddText(dailyLabel, "DAILY", 50.0f, Palette::kLabel, true);
    GameObject& dailyBest = UiObject(scene, "DailyBestText", dailyObject.transform(), {0.5f, 0.0f},
                                     {0.5f, 0.0f}, {0.0f, 26.0f}, {184.0f, 50.0f});
    daily.object = &dailyObject;
    daily.bestText = &AddText(dailyBest, "", 30.0f, Palette::kLabel, false);
    daily.button = &dailyObject.AddComponent<Button>();
    return daily;
}

// The no-energy tooltip: rises from the energy row and fades.
GameObject& AddEnergyTooltip(Scene& scene, Transform& root) {
    // This outer object stays in place and carries the handler; only the panel inside it moves and
    // fades. That keeps the movement in coordinates relative to the energy row.
    GameObject& tooltip = UiObject(scene, "ToolTipEnergyNotAvailable", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                   {0.0f, kEnergyBottom}, {760.0f, 130.0f});
    GameObject& tipPanel = UiStretched(scene, "Panel", tooltip.transform());
    Image& tipImage = AddImage(tipPanel, SpriteId::RoundedPanel, Palette::kWarning);
    tipImage.raycastTarget = false;
    GameObject& tipTextObject = UiStretched(scene, "Text", tipPanel.transform(), 12.0f);
    Text& tipText = AddText(tipTextObject, "", 48.0f, Palette::kLabel, true);
    auto& tip = tooltip.AddComponent<ToolTipHandler>();
    tip.toolTipText = &tipText;
    tip.Message = "NO ENERGY LEFT";
    tip.initialPosition = {0.0f, 0.0f};
    // Relative to the outer object, whose bottom is at 384: the panel's bottom rises from 384 to
    // 544, just past the energy row's top at 534.
    tip.pos = {0.0f, 160.0f};
    tip.Speed = 1.2f;
    tip.ObjToMove = &static_cast<RectTransform&>(tipPanel.transform());
    tip.ObjImage = &tipImage;
    tooltip.SetActive(false);
    return tooltip;
}

// The run starter and the carousel.
PlayerSelectionManager& AddSelection(Scene& scene, Assets& assets, const MainMenuWiring& wiring,
                                     const MenuChannels& channels, const CarouselArrows& arrows,
                                     GameObject& tooltip) {
    auto& players = assets.single<PlayersContainerAsset>();
    GameObject& selectionObject = scene.CreateGameObject("PlayerSelectionManager");
    // The Links hold what the component needs from its construction on, so the channel pointers
    // are dereferenced here and must already be filled in. The scene objects are assigned as plain
    // fields afterwards, and several of them may be null.
    auto& selection = selectionObject.AddComponent<PlayerSelectionManager>(PlayerSelectionManager::Links{
        .getMeCurrentSelectedPlayerEvent = *channels.currentObject,
        .GameStartEvent = *channels.gameStart,
        .Pre_GameStartEvent = GameChannels::Of(assets).Pre_GameStartEvent,
        .PlayerHasEnergyEvent = GameChannels::Of(assets).PlayerHasEnergyEvent,
        .GetCurrentPlayerCredentialsEvent = *channels.currentCharacter,
        .PlayerSetPlayerEvent = *channels.setPlayer,
        .PlayersContainer = players,
        .updatePlayerCredentials_UI_Event = *channels.update,
        .EnergyFillBarWithAnimation_UI_Event = *channels.energyBar,
        .gameKeys = assets.single<GameKeysAsset>(),
        .soundData = assets.single<SoundDataAsset>(),
        .gameState = assets.single<GameStatesAsset>(),
    });
    selection.NextArrowImage = arrows.nextArrow;
    selection.PreviousArrowImage = arrows.previousArrow;
    selection.MainMenuPlayerFbxObject = wiring.menuModel;
    // The first character in the container is the starting choice. The check is needed because
    // front() on an empty list is undefined; an empty container leaves no character selected.
    selection.currentPlayerCredentials = players.players.empty() ? nullptr : players.players.front();
    if (wiring.menuModel != nullptr) {
        // Without a menu model, or with one that has no skinned mesh, simpleCharacterFbx keeps its
        // default value.
        if (auto* skin = wiring.menuModel->GetComponentInChildren<SkinnedMeshRenderer>(true))
            selection.simpleCharacterFbx = skin;
    }
    selection.CharacterStartingPosition = wiring.startingPosition;
    selection.smoothFollow = wiring.follow;
    selection.ToolTipEnergyNotAvailable = &tooltip;
    selection.CurrencyCanvas = wiring.currencyCanvas;
    selection.cam = wiring.camera;
    selection.randomTrackGeneration = wiring.course;
    selection.AS = &selectionObject.AddComponent<AudioSource>();

    // The slide component lives on the model itself, so a menu built without a model simply has
    // none; the selection still works from the same container and channel.
    if (wiring.menuModel != nullptr) {
        wiring.menuModel->AddComponent<CarouselSlide>(CarouselSlide::Links{
            .GetCurrentPlayerCredentialsEvent = *channels.currentCharacter,
            .PlayersContainer = players,
        });
    }

    // Both arrows share one pair of looks; the Previous arrow is the same image turned round.
    selection.ArrowAvailableSprite = &Sprites::Get(SpriteId::ArrowRight);
    selection.ArrowUnAvailableSprite = &Sprites::Get(SpriteId::ArrowRightOff);
    return selection;
}

// Attaches the menu panel to the dialogue and gives it the widgets built earlier. It shares the
// game start, update, energy bar and character channels with PlayerSelectionManager, and neither
// is given a pointer to the other here, so both must be built from the same MenuChannels.
MainMenuUI& AddMenuPanel(GameObject& dialogue, Assets& assets, const MenuChannels& channels,
                         const PlayButtons& buttons, const EnergyRow& energy) {
    auto& panel = dialogue.AddComponent<MainMenuUI>(MainMenuUI::Links{
        .GameStartEvent = *channels.gameStart,
        .updatePlayerCredentials_UI_Event = *channels.update,
        .EnergyTimer_UI_Event = GameChannels::Of(assets).EnergyTimer_UI_Event,
        .EnergyFillBarWithAnimation_UI_Event = *channels.energyBar,
        .getMeCurrentSelectedPlayerEvent = *channels.currentObject,
        .GetCurrentPlayerCredentialsEvent = *channels.currentCharacter,
        .PlayerSetPlayerEvent = *channels.setPlayer,
        .gameKeys = assets.single<GameKeysAsset>(),
    });
    panel.MainMenuDialogue = &dialogue;
    panel.PlayButton = buttons.play;
    panel.CharacterBuyButton = buttons.buy;
    panel.CharacterBuyPriceText = buttons.buyLabel;
    panel.EnergyText = energy.energyText;
    panel.EnergyFillBar = energy.energyFill;
    panel.EnergyTimerText = energy.timerText;
    panel.EnergyTimerParent = energy.timerParent;
    return panel;
}

// Needs Play and the selection to exist already, since it is given both beside its own button. The
// component sits on the DAILY button's object, and a press calls it directly instead of going
// through a channel.
void AddDailyRun(Assets& assets, const MenuChannels& channels, const DailyButton& daily, Button& play,
                 PlayerSelectionManager& selection) {
    auto& dailyRun = daily.object->AddComponent<DailyRun>(DailyRun::Links{
        .dailyCourse = assets.single<DailyCourseAsset>(),
        .gameKeys = assets.single<GameKeysAsset>(),
        .GameStartEvent = *channels.gameStart,
        .LevelCompleteEvent = GameChannels::Of(assets).LevelCompleteEvent,
        .GameOverEvent = GameChannels::Of(assets).GameOverEvent,
        .getMeCurrentSelectedPlayerEvent = *channels.currentObject,
    });
    dailyRun.DailyButton = daily.button;
    dailyRun.PlayButton = &play;
    dailyRun.BestText = daily.bestText;
    dailyRun.playerSelectionManager = &selection;
    daily.button->onClick.AddListener(dailyRun, &DailyRun::Press);
}

// A purchase counts the wallet down, bursts gold on the pedestal and, for a character, says so.
PurchaseCelebration& AddPurchaseCelebration(Scene& scene, Assets& assets, GameObject& dialogue,
                                            const MainMenuWiring& wiring, const MenuChannels& channels) {
    auto& keys = assets.single<GameKeysAsset>();
    // Anchored to the screen's bottom but pivoted at its own centre, so kUnlockedBannerY is the
    // height of its middle: the 180-high banner covers 1240 to 1420.
    GameObject& banner = UiObject(scene, "UnlockedBanner", dialogue.transform(), {0.5f, 0.0f}, {0.5f, 0.5f},
                                  {0.0f, kUnlockedBannerY}, {900.0f, 180.0f});
    Text& bannerText = AddText(banner, "UNLOCKED", 120.0f, Palette::kGold, true);
    bannerText.outline = 7.0f;
    bannerText.outlineColour = {0.16f, 0.09f, 0.0f, 1.0f};
    bannerText.raycastTarget = false;
    auto& celebration = dialogue.AddComponent<PurchaseCelebration>(PurchaseCelebration::Links{keys});
    // Copies the channel pointer instead of capturing the MenuChannels struct, which is a local of
    // BuildMainMenu and gone by the time this runs. The keys are held by reference and must
    // outlive it. The answer is false when nobody answers the channel, or when there is no
    // character or no identity; otherwise the unlock stored for the character's Id decides.
    celebration.characterOwned = [currentCharacter = channels.currentCharacter, &keys]() {
        if (!currentCharacter->HasSubscribers()) return false;
        const PlayerCredentialsAsset* p = currentCharacter->Ask();
        return p != nullptr && p->characterIdentity != nullptr &&
               keys.GetPlayerUnlock(p->characterIdentity->Id);
    };
    celebration.burst = wiring.purchaseBurst;
    celebration.unlockedBanner = &banner;
    celebration.walletText = wiring.walletText;
    return celebration;
}

// The menu's panels slide off the nearest edge when it hides (Play, the shop) and back when it shows
// again: those along the top go up, those along the bottom go down, those at a side go sideways. A
// scene that starts on the menu shows it whole from its first frame, so that an early press lands.
void AddMenuSlide(GameObject& dialogue) {
    // Each distance has to carry its panels past the screen's edge. The title's lower edge is 160
    // + 130 = 290 from the top, the name plate reaches 1060 + 70 = 1130 above the bottom, and the
    // arrows reach 290 in from the sides. A panel placed further in than its distance would stay
    // partly in view.
    constexpr float kUp = 700.0f;
    constexpr float kDown = 1400.0f;
    constexpr float kAside = 500.0f;
    auto& motion = dialogue.AddComponent<PanelMotion>();
    motion.ease = Ease::OutCubic;
    motion.closeEase = Ease::OutCubic;
    motion.openSeconds = 0.25f;
    motion.closeSeconds = 0.2f;
    motion.moveOnEnable = false;
    // Only direct children are listed, and each takes its whole subtree along. The list is made
    // once, so a widget added to the dialogue later would stay where it is while the others slide
    // away.
    for (Transform* child : dialogue.transform().children()) {
        const auto* rect = dynamic_cast<const RectTransform*>(child);
        // A child without a RectTransform has no anchors to judge by and is left out of the
        // motion.
        if (rect == nullptr) continue;
        // The middle of the anchors tells which edge a panel belongs to. The title at y 1 goes up,
        // and the Previous arrow at (0, 0.5) goes left. DAILY at (1, 0) goes down although it is
        // at the side, because the sideways case asks for y above 0.4. A panel stretched over the
        // screen averages to (0.5, 0.5) and falls through to the default, down.
        const glm::vec2 anchor = (rect->anchorMin + rect->anchorMax) * 0.5f;
        glm::vec2 away{0.0f, -kDown};
        if (anchor.y >= 0.6f)
            away = {0.0f, kUp};
        else if (anchor.y > 0.4f && anchor.x != 0.5f)
            away = {anchor.x < 0.5f ? -kAside : kAside, 0.0f};
        motion.parts.push_back(PanelMotion::Slides(*child, away));
    }
}

}  // namespace

// Creates everything in the given scene and returns plain pointers into it, so the result must not
// be used after the scene is gone. Steps may be added, but widgets have to stay ahead of the
// components wired to them.
MainMenuObjects BuildMainMenu(Scene& scene, Assets& assets, const MainMenuWiring& wiring) {
    const MenuChannels channels = LookUpMenuChannels(assets);
    // Under the run's HUD: the panels sliding off as a run begins pass behind its buttons.
    GameObject& canvas = AddCanvas(scene, "MainMenuCanvas", 0);
    // Parent of the menu's widgets and holder of much of its logic. The shop receives it as the
    // menu it covers.
    GameObject& dialogue = UiStretched(scene, "MainMenuDialogue", canvas.transform());
    Transform& root = dialogue.transform();

    AddTitle(scene, root);
    const CarouselArrows arrows = AddCarouselArrows(scene, root);
    // The stats rows under the model; drawn before the tooltip, which shows over them.
    const StatsPanel stats = BuildStatsPanel(scene, root, kStatsBottom);
    AddNamePlate(scene, root, dialogue, assets, channels.currentCharacter);
    const EnergyRow energy = AddEnergyRow(scene, root);
    const PlayButtons buttons = AddPlayButtons(scene, root, channels);
    Button& play = *buttons.play;

    // The shop, at the bottom left beside Play; its window covers the menu while it is open.
    Button& shop = AddShopButton(scene, root, {0.0f, 0.0f}, {20.0f, kPlayBottom}, {200.0f, kPlaySize.y});
    (void)BuildShop(scene, assets, shop, {.menuDialogue = &dialogue, .walletText = wiring.walletText});

    const DailyButton daily = AddDailyButton(scene, root);
    (void)AddKeyHint(scene, root, "MenuKeyHint", {0.5f, 0.0f}, {0.0f, 100.0f}, 1040.0f,
                     "Up/Down choose  Enter press  Left/Right characters");
    // Built after the energy row and the buttons too, so the warning is drawn over the row it
    // rises from.
    GameObject& tooltip = AddEnergyTooltip(scene, root);

    auto& selection = AddSelection(scene, assets, wiring, channels, arrows, tooltip);
    auto& panel = AddMenuPanel(dialogue, assets, channels, buttons, energy);
    arrows.next->onClick.AddListener(selection, &PlayerSelectionManager::Next);
    arrows.previous->onClick.AddListener(selection, &PlayerSelectionManager::Previous);
    // Binds the Play button as the argument, so the handler is told which button was pressed.
    play.onClick.AddListener(selection, &PlayerSelectionManager::CallGameStartEvent, play);
    AddDailyRun(assets, channels, daily, play, selection);
    auto& celebration = AddPurchaseCelebration(scene, assets, dialogue, wiring, channels);

    // Created before the stats panel is wired because that step, and later the daily table,
    // receive it too; the menu's own keys are added to the same component.
    auto& shortcuts = dialogue.AddComponent<KeyboardShortcuts>();
    // Enter (and A) press the button the arrows picked, Play until they pick another.
    const StatsPanelLogic logic = WireStatsPanel(scene, assets, stats,
                                                 {.panel = &panel,
                                                  .play = &play,
                                                  .buy = buttons.buy,
                                                  .shortcuts = &shortcuts,
                                                  .celebration = &celebration});
    // Down from Play reaches the shop; S (and Y) open it at once.
    if (logic.focus != nullptr) (void)logic.focus->Add(shop);
    // Add returns the new entry, so one entry can hold both a key and a pad button for the same
    // target. Left and Right are bound to the carousel, while picking a button is done with Up and
    // Down.
    shortcuts.Add(Key::Right, *arrows.next).padButton = PadButton::DPadRight;
    shortcuts.Add(Key::Left, *arrows.previous).padButton = PadButton::DPadLeft;
    shortcuts.Add(Key::S, shop).padButton = PadButton::Y;
    // Has no pad button assigned, unlike the entries above.
    shortcuts.Add(Key::D, *daily.button);
    // The table of the days' best hauls, beside DAILY.
    (void)BuildDailyTableScreen(scene, assets, root, shortcuts);

    // The gear in the top-right corner and the settings panel it opens.
    (void)BuildSettingsScreen(scene, assets, root);
    // Has to follow the last step that puts something under the dialogue. The shop, the daily
    // table and the settings were all built with root as their parent argument, and the unlocked
    // banner was added to the dialogue by the purchase step.
    AddMenuSlide(dialogue);
    (void)AddUiCues(canvas, assets, {&play, buttons.buy, daily.button});

    MainMenuObjects out;
    out.selection = &selection;
    out.panel = &panel;
    out.play = &play;
    out.next = arrows.next;
    out.previous = arrows.previous;
    out.tooltip = &tooltip;
    out.dialogue = &dialogue;
    return out;
}

}  // namespace hh
