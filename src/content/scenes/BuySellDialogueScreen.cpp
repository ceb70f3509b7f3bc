/*
 * Builds the dialogue as a tree of UI objects and wires its logic, all in one pass from
 * `BuildBuySellDialogue`. The card's widgets come first; pointers to them gather in a local
 * `CardFace` and in the returned `BuySellDialogueObjects`, and the managers then copy what they
 * need from both. Listeners are bound last, because their order on the main button decides what a
 * press does first. The managers, the audio source and the purchase burst hang on or under the
 * logic object and not the window, so hiding the window leaves them active.
 */
#include "content/scenes/BuySellDialogueScreen.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "character/AccessoryKindInfo.h"
#include "character/ContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "menu/BuyAndSellDialogueManager.h"
#include "menu/BuyAndSellDialogueUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "presentation/PurchaseCelebration.h"
#include "presentation/UiBurst.h"
#include "presentation/UnaffordablePress.h"

namespace hh {

namespace {

constexpr int kBurstCoins = 14;
constexpr glm::vec2 kCardSize{880.0f, 1180.0f};
// In the logic object's frame, measured from its centre. The card's centre is at -60, its lower
// edge half its height further down at -650, and the button 228 above that edge: y = -422. The -60
// and the 228 are written again where the card and the main button are placed, so a move there has
// to be made here too.
constexpr glm::vec2 kBurstPosition{0.0f, -60.0f - 0.5f * kCardSize.y + 228.0f};  // the main button's centre
constexpr glm::vec4 kCard{0.12f, 0.16f, 0.27f, 1.0f};  // opaque over the shop's boxes

// The texts and the picture the dialogue's UI manager fills in.
struct CardFace {
    Text* header = nullptr;
    Image* itemImage = nullptr;
    Text* stats = nullptr;
    Text* price = nullptr;
    Text* mainLabel = nullptr;
    // Unlike the others, this one goes to the dialogue manager itself and not to its UI manager.
    Text* equipLabel = nullptr;
};

Text& AddHeader(Scene& scene, Transform& card) {
    // Hung from the card's top edge; the rows below are placed from the bottom edge. On the
    // 1180-high card the band covers 1010 to 1150, and the picture frame under it ends at 1002, so
    // a taller band or frame would make them overlap.
    GameObject& band =
        UiObject(scene, "Header", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {640.0f, 140.0f});
    AddImage(band, SpriteId::Ribbon, Palette::kGold).raycastTarget = false;
    GameObject& headerObject = UiStretched(scene, "HeaderText", band.transform(), 8.0f);
    // Dark on the gold ribbon.
    return AddText(headerObject, "", 72.0f, {0.14f, 0.1f, 0.02f, 1.0f}, true);
}

Button& AddCloseButton(Scene& scene, Transform& card) {
    // Centred 44 units in from the card's top right corner and 130 wide, so it sticks out 21 units
    // past both edges.
    GameObject& close = UiObject(scene, "DialogueCloseButton", card, {1.0f, 1.0f}, {0.5f, 0.5f},
                                 {-44.0f, -44.0f}, {130.0f, 130.0f});
    AddImage(close, SpriteId::Circle, Palette::kClose);
    GameObject& cross = UiStretched(scene, "Cross", close.transform(), 30.0f);
    // Only the circle takes the tap; the cross over it must not catch it instead of the button.
    AddImage(cross, SpriteId::Close, Palette::kLabel).raycastTarget = false;
    return close.AddComponent<Button>();
}

Image& AddPicture(Scene& scene, Transform& card) {
    GameObject& frame =
        UiObject(scene, "PictureFrame", card, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 812.0f}, {380.0f, 380.0f});
    AddImage(frame, SpriteId::Circle, Palette::kPictureStage).raycastTarget = false;
    GameObject& picture = UiStretched(scene, "ItemImage", frame.transform(), 30.0f);
    Image& itemImage = AddImage(picture, SpriteId::WhiteSquare, Palette::kLabel);
    // The square only serves to create the image. There is no item yet, so the sprite stays empty
    // until the UI manager sets one.
    itemImage.sprite = nullptr;
    itemImage.raycastTarget = false;
    return itemImage;
}

// The stats line, and the price with a coin before it.
void AddStatsAndPrice(Scene& scene, Transform& card, CardFace& face) {
    GameObject& statsObject =
        UiObject(scene, "StatsText", card, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 558.0f}, {820.0f, 80.0f});
    face.stats = &AddText(statsObject, "", 52.0f, Palette::kLabel, true);

    GameObject& priceRow =
        UiObject(scene, "PriceRow", card, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 462.0f}, {420.0f, 96.0f});
    GameObject& coin = UiObject(scene, "Coin", priceRow.transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                {84.0f, 84.0f});
    AddImage(coin, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    // The coin takes the row's first 84 units; the text starts at 104, a gap of 20, and its 316
    // units end exactly at the row's width of 420. It is left-aligned, so a short price stays next
    // to the coin.
    GameObject& priceObject = UiObject(scene, "PriceText", priceRow.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                       {104.0f, 0.0f}, {316.0f, 96.0f});
    face.price = &AddText(priceObject, "", 66.0f, Palette::kGold, true, TextAlignment::Left);
}

BuyAndSellDialogueUIManager& AddDialogueUI(GameObject& logic, const CardFace& face) {
    auto& ui = logic.AddComponent<BuyAndSellDialogueUIManager>();
    ui.HeaderText = face.header;
    ui.StatsText = face.stats;
    ui.BuyAndSellButtonText = face.mainLabel;
    ui.PriceText = face.price;
    ui.itemImage = face.itemImage;
    return ui;
}

BuyAndSellDialogueManager& AddDialogueManager(GameObject& logic, Assets& assets, GameObject& window,
                                              BuyAndSellDialogueUIManager& ui,
                                              const BuySellDialogueObjects& out, Text* equipLabel) {
    // Needs `out.equipButton` already built, as it is dereferenced below; `out.manager` and
    // `out.window` are still null at this point.
    GameChannels& channels = GameChannels::Of(assets);
    auto& manager = logic.AddComponent<BuyAndSellDialogueManager>(BuyAndSellDialogueManager::Links{
        .openBuyAndSellDialogueParentEvent = channels.openBuyAndSellDialogueParentEvent,
        .container = assets.single<ContainerAsset>(),
        .gameKeys = assets.single<GameKeysAsset>(),
        .CallToUpdateCoinsEvent = channels.CallToUpdateCoinsEvent,
        .UpdatePlayerCredentialsTransitionHappenEvent = channels.UpdatePlayerCredentialsTransitionHappenEvent,
        .CustomAnalyticsEvent = channels.CustomAnalyticsEvent,
        .SoundData = assets.single<SoundDataAsset>(),
    });
    manager.dialogue = &window;
    manager.buyAndSellDialogueUIManager = &ui;
    // The manager keeps one sort channel per kind at that kind's index, the same channel the shop
    // list of the kind re-sorts on.
    for (AccessoryKind kind : kAccessoryKinds)
        manager.sortBuyAndSellBoxesEvents[Index(kind)] = &SortChannelOf(channels, kind);
    manager.EquipButton = &out.equipButton->gameObject();
    manager.equipButtonControl = out.equipButton;
    manager.equipLabel = equipLabel;
    manager.AS = &logic.AddComponent<AudioSource>();
    return manager;
}

// A purchase counts the wallet down and bursts gold from where the button was, like the menu's. Beside
// the window rather than on it: a purchase closes the dialogue.
PurchaseCelebration& AddPurchaseBurst(Scene& scene, GameObject& logic,
                                      const BuyAndSellDialogueManager& manager, Text* walletText) {
    // A point without size: every coin starts on its centre, where the main button is.
    GameObject& burstObject = UiObject(scene, "ShopPurchaseBurst", logic.transform(), {0.5f, 0.5f},
                                       {0.5f, 0.5f}, kBurstPosition, {0.0f, 0.0f});
    for (int i = 0; i < kBurstCoins; ++i) {
        GameObject& piece = UiObject(scene, "Coin", burstObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.0f, 0.0f}, {56.0f, 56.0f});
        AddImage(piece, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    }
    auto& celebration =
        burstObject.AddComponent<PurchaseCelebration>(PurchaseCelebration::Links{manager.links.gameKeys});
    celebration.walletText = walletText;
    celebration.uiBurst = &burstObject.AddComponent<UiBurst>();
    return celebration;
}

// Dimmed, with its price in red, while the wallet is short.
void AddAffordableLook(Scene& scene, const BuySellDialogueObjects& out,
                       const BuyAndSellDialogueManager& manager, Text& price,
                       std::function<std::string()> priceOfPress) {
    GameObject& shade = UiStretched(scene, "Shade", out.mainButton->transform());
    AddImage(shade, SpriteId::RoundedButton, {0.03f, 0.04f, 0.08f, 0.5f}).raycastTarget = false;
    shade.transform().SetAsFirstSibling();  // under the label
    shade.SetActive(false);
    // Not a recursion: this is the overload that takes the button's object and the shade.
    AddAffordableLook(out.mainButton->gameObject(), shade, price, manager.links.gameKeys,
                      std::move(priceOfPress));
}

// An unaffordable BUY shakes and says what is missing; bound first, to judge the wallet before it.
void BindButtons(Scene& scene, GameObject& logic, const BuySellDialogueObjects& out, const CardFace& face,
                 BuyAndSellDialogueManager& manager, Text* walletText) {
    auto& refusal = out.mainButton->gameObject().AddComponent<UnaffordablePress>(UnaffordablePress::Links{
        .gameKeys = manager.links.gameKeys,
        .soundData = manager.links.SoundData,
    });
    // Shares the manager's audio source, so the manager has to be complete before the buttons are
    // bound.
    refusal.AS = manager.AS;
    // Asked anew at each call, since the price depends on the item the dialogue is open for. The
    // `Ref` lets the function outlive the manager: once that is gone, the answer is an empty
    // string.
    refusal.price = [m = Ref<BuyAndSellDialogueManager>(&manager)]() -> std::string {
        const BuyAndSellDialogueManager* dialogueManager = m.get();
        return dialogueManager != nullptr ? dialogueManager->PriceOfPress() : std::string();
    };
    refusal.shaken = &out.mainButton->transform();
    out.mainButton->onClick.AddListener(refusal, &UnaffordablePress::Press);
    auto& celebration = AddPurchaseBurst(scene, logic, manager, walletText);
    // The celebration stands on both sides of the sale: `BeforePress` is bound ahead of the
    // manager's click, while the wallet is untouched, and `AfterPress` behind it. On the main
    // button the order is refusal, `BeforePress`, sale, `AfterPress`; a new listener has to keep
    // it.
    out.mainButton->onClick.AddListener(celebration, &PurchaseCelebration::BeforePress);
    // Passes a copy of the price function, so the refusal keeps its own and the dimming and the
    // shake go by the same price.
    AddAffordableLook(scene, out, manager, *face.price, refusal.price);
    out.mainButton->onClick.AddListener(manager, &BuyAndSellDialogueManager::BuyAndSellButtonClick);
    out.equipButton->onClick.AddListener(manager, &BuyAndSellDialogueManager::EquipedButtonClick);
    out.mainButton->onClick.AddListener(celebration, &PurchaseCelebration::AfterPress);
}

}  // namespace

BuySellDialogueObjects BuildBuySellDialogue(Scene& scene, Assets& assets, Transform& parent,
                                            Text* walletText) {
    BuySellDialogueObjects out;
    GameObject& logic = UiStretched(scene, "BuyAndSellDialogueManager", parent);

    GameObject& window = UiStretched(scene, "BuyAndSellDialogue", logic.transform());
    Image& backdrop = AddImage(window, SpriteId::WhiteSquare,
                               {0.02f, 0.03f, 0.08f, 0.55f});  // takes the taps meant for the shop
    GameObject& card =
        UiObject(scene, "Card", window.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, kCardSize);
    (void)AddGrowingPanel(window, card, backdrop);
    // Taps on the card's bare parts go through to the backdrop behind it, which takes them, so the
    // card needs no target of its own.
    AddImage(card, SpriteId::RoundedPanel, kCard).raycastTarget = false;
    Transform& c = card.transform();

    CardFace face;
    face.header = &AddHeader(scene, c);
    out.closeButton = &AddCloseButton(scene, c);
    face.itemImage = &AddPicture(scene, c);
    AddStatsAndPrice(scene, c, face);
    // The rows are placed by their centres above the card's lower edge. This button covers 148 to
    // 308, between the price row, which starts at 414, and the equip button, which ends at 137.
    out.mainButton = &AddLabelButton(scene, c, "BuyAndSellButton", {0.5f, 0.0f}, {0.0f, 228.0f},
                                     {600.0f, 160.0f}, Palette::kPlay, "BUY", 80.0f, &face.mainLabel);
    out.equipButton = &AddLabelButton(scene, c, "EquipButton", {0.5f, 0.0f}, {0.0f, 72.0f}, {600.0f, 130.0f},
                                      {0.12f, 0.36f, 0.78f, 1.0f}, "EQUIP", 64.0f, &face.equipLabel);
    (void)AddKeyHint(scene, c, "DialogueKeyHint", {0.5f, 0.0f}, {0.0f, 6.0f}, 800.0f,
                     "Enter press   Esc close");

    // From here on the order matters: the UI manager copies the pointers in `face`, the manager
    // needs the UI manager and the equip button, and the listeners need the manager. `face` itself
    // may go at the end of the function, as the widgets belong to the scene.
    auto& ui = AddDialogueUI(logic, face);
    auto& manager = AddDialogueManager(logic, assets, window, ui, out, face.equipLabel);
    BindButtons(scene, logic, out, face, manager, walletText);

    // Hides the window only; `logic` above it stays active.
    window.SetActive(false);
    out.manager = &manager;
    out.window = &window;
    return out;
}

DelegateEventAsset& SortChannelOf(GameChannels& channels, AccessoryKind kind) {
    // In the order of the kinds.
    static constexpr std::array<DelegateEventAsset GameChannels::*, kAccessoryKinds.size()> kSortChannels{
        &GameChannels::sortHatBuyAndSellBoxesEvent, &GameChannels::sortBuyAndSellBoxesEvent,
        &GameChannels::sortGloveBuyAndSellBoxesEvent, &GameChannels::sortBackPackBuyAndSellBoxesEvent,
        &GameChannels::sortBeltBuyAndSellBoxesEvent};
    // Index 2, for example, gives the glove channel. A kind added to `kAccessoryKinds` needs its
    // entry at the same index: one entry too many does not compile, but one too few does and
    // leaves a null member pointer. The result refers into `channels`, which must outlive whoever
    // keeps it, as the dialogue manager does.
    return channels.*kSortChannels[Index(kind)];
}

}  // namespace hh
