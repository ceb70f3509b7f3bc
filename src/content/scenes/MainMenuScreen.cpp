#include "content/scenes/MainMenuScreen.h"

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/data/CharacterProfiles.h"
#include "content/scenes/SettingsScreen.h"
#include "content/scenes/ShopScreen.h"
#include "content/scenes/StatsPanel.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/BoolAsset.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateEventThatReturnObjectAsset.h"
#include "core/DelegateReturnIntegerAsset.h"
#include "core/DelegateReturnPlayerCredentialsAsset.h"
#include "core/DelegateWithPlayerCredentialsAndObjectAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "core/DelegateWithStringAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "presentation/CarouselSlide.h"
#include "presentation/CharacterNamePlate.h"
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
constexpr glm::vec2 kPlaySize{600.0f, 180.0f};
constexpr float kEnergyBottom = 384.0f;
constexpr float kStatsBottom = 556.0f;
constexpr float kArrowHeight = 380.0f;       // above the screen's centre, beside the model
constexpr float kUnlockedBannerY = 1330.0f;  // over the pedestal
constexpr float kNamePlateBottom = 1060.0f;  // on the pedestal's front, over the stats panel's edge

// A round arrow button: the circle is the press area, the arrow image on it changes its look.
Button& AddArrow(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 position, SpriteId sprite, Image** arrow) {
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {170.0f, 170.0f});
    AddImage(object, SpriteId::Circle, Palette::kPanel);
    GameObject& icon = UiObject(scene, "Arrow", object.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {128.0f, 128.0f});
    *arrow = &AddImage(icon, sprite, Palette::kArrow);
    (*arrow)->raycastTarget = false;
    return object.AddComponent<Button>();
}

}  // namespace

MainMenuObjects BuildMainMenu(Scene& scene, Assets& assets, const MainMenuWiring& wiring) {
    MainMenuObjects out;
    auto& players = assets.single<PlayersContainerAsset>();
    auto& keys = assets.single<GameKeysAsset>();
    auto* currentCharacter =
        &assets.channel<DelegateReturnPlayerCredentialsAsset>("GetCurrentPlayerCredentialsEvent");
    auto* currentObject =
        &assets.channel<DelegateEventThatReturnObjectAsset>("getMeCurrentSelectedPlayerEvent");
    auto* update = &assets.channel<DelegateWithPlayerCredentialsAsset>("updatePlayerCredentials_UI_Event");
    auto* gameStart = &assets.channel<DelegateEventAsset>("GameStartEvent");
    auto* energyBar = &assets.channel<DelegateWithTimeEventAsset>("EnergyFillBarWithAnimation_UI_Event");
    auto* setPlayer = &assets.channel<DelegateWithPlayerCredentialsAndObjectAsset>("PlayerSetPlayerEvent");

    GameObject& canvas = AddCanvas(scene, "MainMenuCanvas", 1);
    GameObject& dialogue = UiStretched(scene, "MainMenuDialogue", canvas.transform());
    Transform& root = dialogue.transform();

    GameObject& title =
        UiObject(scene, "Title", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {1000.0f, 130.0f});
    // Rimmed in dark blue, so that it reads over the sky.
    Text& titleText = AddText(title, "HAUL HOME", 100.0f, Palette::kLabel, true);
    titleText.outline = 6.0f;
    titleText.outlineColour = {0.06f, 0.12f, 0.32f, 1.0f};

    // The carousel's arrows on both sides of the model.
    Image* previousArrow = nullptr;
    Image* nextArrow = nullptr;
    Button& previous = AddArrow(scene, root, "PreviousButton", {0.0f, 0.5f}, {120.0f, kArrowHeight},
                                SpriteId::ArrowRight, &previousArrow);
    previousArrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    Button& next = AddArrow(scene, root, "NextButton", {1.0f, 0.5f}, {-120.0f, kArrowHeight},
                            SpriteId::ArrowRight, &nextArrow);

    // The stats rows under the model; drawn before the tooltip, which shows over them.
    const StatsPanel stats = BuildStatsPanel(scene, root, kStatsBottom);

    // The plate with the name of the character on show, on the pedestal's front.
    GameObject& plate = UiObject(scene, "NamePlate", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                 {0.0f, kNamePlateBottom}, {340.0f, 70.0f});
    AddImage(plate, SpriteId::RoundedPanel, Palette::kPlate).raycastTarget = false;
    GameObject& plateRim = UiStretched(scene, "Rim", plate.transform(), 5.0f);
    AddImage(plateRim, SpriteId::RoundedPanel, Palette::kPanelSolid).raycastTarget = false;
    GameObject& plateName = UiStretched(scene, "CharacterNameText", plate.transform(), 8.0f);
    Text& nameText = AddText(plateName, "", 46.0f, Palette::kGold, true);
    nameText.raycastTarget = false;
    auto& namePlate = dialogue.AddComponent<CharacterNamePlate>();
    namePlate.GetCurrentPlayerCredentialsEvent = currentCharacter;
    namePlate.plate = &plate;
    namePlate.label = &nameText;
    namePlate.nameOf = [&assets](const PlayerCredentialsAsset* shown) {
        if (shown == nullptr || shown->characterIdentity == nullptr) return std::string();
        const CharacterProfile* profile =
            assets.single<CharacterProfiles>().Find(shown->characterIdentity->Id);
        return profile != nullptr ? profile->name : std::string();
    };

    // Energy: icon, count, bar and the refill timer line.
    GameObject& energyPanel = UiObject(scene, "EnergyPanel", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                       {0.0f, kEnergyBottom}, {720.0f, 150.0f});
    AddImage(energyPanel, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
    GameObject& energyIcon = UiObject(scene, "EnergyIcon", energyPanel.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {26.0f, 14.0f}, {96.0f, 96.0f});
    AddImage(energyIcon, SpriteId::Energy, Palette::kLabel).raycastTarget = false;
    GameObject& energyCount = UiObject(scene, "EnergyText", energyPanel.transform(), {0.0f, 0.5f},
                                       {0.0f, 0.5f}, {130.0f, 30.0f}, {160.0f, 80.0f});
    Text& energyText = AddText(energyCount, "3/3", 60.0f, Palette::kLabel, true, TextAlignment::Left);
    GameObject& barTrack = UiObject(scene, "EnergyBarTrack", energyPanel.transform(), {0.0f, 0.5f},
                                    {0.0f, 0.5f}, {300.0f, 30.0f}, {390.0f, 46.0f});
    AddImage(barTrack, SpriteId::RoundedPanel, Palette::kTrack).raycastTarget = false;
    GameObject& barFill = UiStretched(scene, "EnergyFillBar", barTrack.transform(), 6.0f);
    Image& energyFill = AddImage(barFill, SpriteId::RoundedPanel, Palette::kEnergy);
    energyFill.filled = true;
    energyFill.fillMethod = ImageFillMethod::Horizontal;
    energyFill.raycastTarget = false;
    GameObject& timerParent = UiObject(scene, "EnergyTimerParent", energyPanel.transform(), {0.0f, 0.5f},
                                       {0.0f, 0.5f}, {130.0f, -38.0f}, {560.0f, 56.0f});
    GameObject& timerLabel = UiObject(scene, "EnergyTimerLabel", timerParent.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 56.0f});
    AddText(timerLabel, "NEXT ENERGY IN", 34.0f, Palette::kSoftLabel, false, TextAlignment::Left);
    GameObject& timerValue = UiObject(scene, "EnergyTimerText", timerParent.transform(), {0.0f, 0.5f},
                                      {0.0f, 0.5f}, {300.0f, 0.0f}, {260.0f, 56.0f});
    Text& timerText = AddText(timerValue, "", 40.0f, Palette::kLabel, true, TextAlignment::Left);
    timerParent.SetActive(false);

    // Play, or the price of a character not yet owned (bought through the stats panel's operations).
    Text* playLabel = nullptr;
    Button& play = AddLabelButton(scene, root, "PlayButton", {0.5f, 0.0f}, {0.0f, kPlayBottom}, kPlaySize,
                                  Palette::kPlay, "PLAY", 96.0f, &playLabel);
    auto& playLook = play.gameObject().AddComponent<PlayButtonLook>();
    playLook.GetCurrentPlayerCredentialsEvent = currentCharacter;
    playLook.face = play.gameObject().GetComponent<Image>();
    playLook.label = playLabel;
    playLook.availableColour = Palette::kPlay;
    Text* buyLabel = nullptr;
    Button& buy = AddLabelButton(scene, root, "CharacterBuyButton", {0.5f, 0.0f}, {0.0f, kPlayBottom},
                                 kPlaySize, Palette::kGold, "BUY", 80.0f, &buyLabel);
    buy.gameObject().SetActive(false);

    // The shop, at the bottom left beside Play; its window covers the menu while it is open.
    Button& shop = AddShopButton(scene, root, {0.0f, 0.0f}, {20.0f, kPlayBottom}, {200.0f, kPlaySize.y});
    (void)BuildShop(scene, assets, shop, {.menuDialogue = &dialogue, .walletText = wiring.walletText});

    // DAILY, at the bottom right beside Play: the course of the day, with today's best haul on it.
    GameObject& dailyObject = UiObject(scene, "DailyButton", root, {1.0f, 0.0f}, {1.0f, 0.0f},
                                       {-20.0f, kPlayBottom}, {200.0f, kPlaySize.y});
    AddImage(dailyObject, SpriteId::RoundedButton, Palette::kDaily);
    GameObject& dailyLabel = UiObject(scene, "Label", dailyObject.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -30.0f}, {184.0f, 64.0f});
    AddText(dailyLabel, "DAILY", 50.0f, Palette::kLabel, true);
    GameObject& dailyBest = UiObject(scene, "DailyBestText", dailyObject.transform(), {0.5f, 0.0f},
                                     {0.5f, 0.0f}, {0.0f, 26.0f}, {184.0f, 50.0f});
    Text& dailyBestText = AddText(dailyBest, "", 30.0f, Palette::kLabel, false);
    Button& daily = dailyObject.AddComponent<Button>();

    (void)AddKeyHint(scene, root, "MenuKeyHint", {0.5f, 0.0f}, {0.0f, 100.0f}, 1040.0f,
                     "Up/Down choose  Enter press  Left/Right characters");

    // The no-energy tooltip: rises from the energy row and fades.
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
    tip.pos = {0.0f, 160.0f};
    tip.Speed = 1.2f;
    tip.ObjToMove = &static_cast<RectTransform&>(tipPanel.transform());
    tip.ObjImage = &tipImage;
    tooltip.SetActive(false);

    // The run starter and the carousel.
    GameObject& selectionObject = scene.CreateGameObject("PlayerSelectionManager");
    auto& selection = selectionObject.AddComponent<PlayerSelectionManager>();
    selection.NextArrowImage = nextArrow;
    selection.PreviousArrowImage = previousArrow;
    selection.MainMenuPlayerFbxObject = wiring.menuModel;
    selection.currentPlayerCredentials = players.players.empty() ? nullptr : players.players.front();
    selection.getMeCurrentSelectedPlayerEvent = currentObject;
    selection.GameStartEvent = gameStart;
    selection.Pre_GameStartEvent = &assets.channel<DelegateEventAsset>("Pre_GameStartEvent");
    selection.PlayerHasEnergyEvent = &assets.channel<DelegateReturnIntegerAsset>("PlayerHasEnergyEvent");
    selection.GetCurrentPlayerCredentialsEvent = currentCharacter;
    selection.PlayerSetPlayerEvent = setPlayer;
    selection.PlayersContainer = &players;
    if (wiring.menuModel != nullptr) {
        if (auto* skin = wiring.menuModel->GetComponentInChildren<SkinnedMeshRenderer>(true))
            selection.simpleCharacterFbx = skin;
    }
    selection.CharacterStartingPosition = wiring.startingPosition;
    selection.updatePlayerCredentials_UI_Event = update;
    selection.smoothFollow = wiring.follow;
    selection.EnergyFillBarWithAnimation_UI_Event = energyBar;
    selection.ToolTipEnergyNotAvailable = &tooltip;
    selection.CurrencyCanvas = wiring.currencyCanvas;
    selection.cam = wiring.camera;
    selection.gameKeys = &keys;
    selection.randomTrackGeneration = wiring.course;
    selection.AS = &selectionObject.AddComponent<AudioSource>();
    selection.soundData = &assets.single<SoundDataAsset>();
    selection.gameState = &assets.single<GameStatesAsset>();

    if (wiring.menuModel != nullptr) {
        auto& slide = wiring.menuModel->AddComponent<CarouselSlide>();
        slide.GetCurrentPlayerCredentialsEvent = currentCharacter;
        slide.PlayersContainer = &players;
    }

    // Both arrows share one pair of looks; the Previous arrow is the same image turned round.
    selection.ArrowAvailableSprite = &Sprites::Get(SpriteId::ArrowRight);
    selection.ArrowUnAvailableSprite = &Sprites::Get(SpriteId::ArrowRightOff);

    auto& panel = dialogue.AddComponent<MainMenuUI>();
    panel.GameStartEvent = gameStart;
    panel.MainMenuDialogue = &dialogue;
    panel.PlayButton = &play;
    panel.CharacterBuyButton = &buy;
    panel.CharacterBuyPriceText = buyLabel;
    panel.EnergyText = &energyText;
    panel.EnergyFillBar = &energyFill;
    panel.EnergyTimerText = &timerText;
    panel.EnergyTimerParent = &timerParent;
    panel.updatePlayerCredentials_UI_Event = update;
    panel.characterReturningCause = &assets.get<BoolAsset>("characterReturningCause");
    panel.EnergyTimer_UI_Event = &assets.channel<DelegateWithStringAsset>("EnergyTimer_UI_Event");
    panel.EnergyFillBarWithAnimation_UI_Event = energyBar;
    panel.getMeCurrentSelectedPlayerEvent = currentObject;
    panel.GetCurrentPlayerCredentialsEvent = currentCharacter;
    panel.PlayerSetPlayerEvent = setPlayer;
    panel.gameKeys = &keys;

    next.onClick.AddListener(selection, &PlayerSelectionManager::Next);
    previous.onClick.AddListener(selection, &PlayerSelectionManager::Previous);
    play.onClick.AddListener(selection, &PlayerSelectionManager::CallGameStartEvent, play);

    auto& dailyRun = dailyObject.AddComponent<DailyRun>();
    dailyRun.DailyButton = &daily;
    dailyRun.PlayButton = &play;
    dailyRun.BestText = &dailyBestText;
    dailyRun.playerSelectionManager = &selection;
    dailyRun.dailyCourse = &assets.single<DailyCourseAsset>();
    dailyRun.gameKeys = &keys;
    dailyRun.GameStartEvent = gameStart;
    dailyRun.LevelCompleteEvent = &assets.channel<DelegateWithTimeEventAsset>("LevelCompleteEvent");
    dailyRun.GameOverEvent = &assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    dailyRun.getMeCurrentSelectedPlayerEvent = currentObject;
    daily.onClick.AddListener(dailyRun, &DailyRun::Press);

    // A purchase counts the wallet down, bursts gold on the pedestal and, for a character, says so.
    GameObject& banner = UiObject(scene, "UnlockedBanner", root, {0.5f, 0.0f}, {0.5f, 0.5f},
                                  {0.0f, kUnlockedBannerY}, {900.0f, 180.0f});
    Text& bannerText = AddText(banner, "UNLOCKED", 120.0f, Palette::kGold, true);
    bannerText.outline = 7.0f;
    bannerText.outlineColour = {0.16f, 0.09f, 0.0f, 1.0f};
    bannerText.raycastTarget = false;
    auto& celebration = dialogue.AddComponent<PurchaseCelebration>();
    celebration.gameKeys = &keys;
    celebration.characterOwned = [currentCharacter, &keys]() {
        if (!currentCharacter->HasSubscribers()) return false;
        const PlayerCredentialsAsset* p = currentCharacter->Ask();
        return p != nullptr && p->characterIdentity != nullptr &&
               keys.GetPlayerUnlock(p->characterIdentity->Id);
    };
    celebration.burst = wiring.purchaseBurst;
    celebration.unlockedBanner = &banner;
    celebration.walletText = wiring.walletText;

    auto& shortcuts = dialogue.AddComponent<KeyboardShortcuts>();
    // Enter (and A) press the button the arrows picked, Play until they pick another.
    const StatsPanelLogic logic = WireStatsPanel(
        scene, assets, stats,
        {.panel = &panel, .play = &play, .buy = &buy, .shortcuts = &shortcuts, .celebration = &celebration});
    // Down from Play reaches the shop; S (and Y) open it at once.
    if (logic.focus != nullptr) (void)logic.focus->Add(shop);
    shortcuts.Add(Key::Right, next).padButton = PadButton::DPadRight;
    shortcuts.Add(Key::Left, previous).padButton = PadButton::DPadLeft;
    shortcuts.Add(Key::S, shop).padButton = PadButton::Y;
    shortcuts.Add(Key::D, daily);

    // The gear in the top-right corner and the settings panel it opens.
    (void)BuildSettingsScreen(scene, assets, root);

    out.selection = &selection;
    out.panel = &panel;
    out.play = &play;
    out.next = &next;
    out.previous = &previous;
    out.tooltip = &tooltip;
    out.dialogue = &dialogue;
    return out;
}

}  // namespace hh
