#include "content/scenes/ShopScreen.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/scenes/BuySellDialogueScreen.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackDialogueManager.h"
#include "menu/BeltDialogueManager.h"
#include "menu/GloveDialogueManager.h"
#include "menu/HatDialogueManager.h"
#include "menu/ShoeDialogueManager.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FocusNavigator.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "presentation/AffordableLook.h"
#include "presentation/EmptyPageNote.h"
#include "presentation/PanelIntro.h"

namespace hh {

namespace {

// The reference layout, in canvas units. The window fills the screen below the coin counter.
constexpr float kWindowTop = 190.0f;
constexpr float kWindowBottom = 40.0f;
constexpr float kWindowSide = 30.0f;
constexpr float kTabsCentre = 245.0f;  // from the window's top
constexpr float kTabSpacing = 204.0f;
constexpr float kPageTop = 360.0f;  // the tab pages fill the window below the tabs
constexpr float kPageInset = 20.0f;
constexpr float kGridTop = 150.0f;  // from the page's top, below the page buttons
constexpr float kGridHeight = 970.0f;
constexpr float kGridGap = 30.0f;
constexpr glm::vec2 kBoxSize{470.0f, 470.0f};

constexpr glm::vec4 kShopButton{0.45f, 0.24f, 0.72f, 1.0f};
constexpr glm::vec4 kTab{0.98f, 0.80f, 0.30f, 1.0f};
constexpr glm::vec4 kTabClosed{0.80f, 0.85f, 0.95f, 1.0f};
constexpr glm::vec4 kTabIcon{0.16f, 0.18f, 0.26f, 1.0f};  // the kinds' icons, dark on the light tabs
constexpr glm::vec2 kTabSize{168.0f, 144.0f};
constexpr glm::vec4 kWindowPanel{0.12f, 0.16f, 0.27f, 1.0f};  // opaque: the menu model stays out of sight
constexpr glm::vec4 kBoxBack{0.13f, 0.17f, 0.30f, 1.0f};
constexpr glm::vec4 kEquipped{0.45f, 0.90f, 0.50f, 1.0f};
constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.08f, 0.35f};
// An item the wallet does not cover: its box dimmed, its price a light red that reads on the box.
constexpr glm::vec4 kShortShade{0.03f, 0.04f, 0.08f, 0.55f};
constexpr glm::vec4 kShortPrice{1.0f, 0.62f, 0.58f, 1.0f};

// Looks of the tab and page buttons, atlas sprites at the sizes these buttons take. The open page's
// button is the raised button and larger, the other a flat panel. An open tab is a raised gold button
// over the tab; a closed one shows nothing of it (no size), so that only the tab's plain panel shows.
const Sprite kTabOn{"ShopTabSelected", {200.0f, 180.0f}, false, SpriteId::RoundedButton};
const Sprite kTabOff{"ShopTabUnselected", {0.0f, 0.0f}, false, SpriteId::RoundedButton};
constexpr glm::vec4 kPageColour{0.16f, 0.42f, 0.86f, 1.0f};
const Sprite kPageOn{"ShopPageSelected", {330.0f, 112.0f}, false, SpriteId::RoundedButton};
// The page not on show: a dark pill with a coloured rim, plainly apart from the solid selected one.
const Sprite kPageOff{"ShopPageUnselected", {290.0f, 92.0f}, false, SpriteId::PillOff};

// Opens and closes the shop window over the main menu, remembers the tab last open (the shop opens
// on it again), and goes back a step on Esc: the dialogue first, then the window. The shop belongs to
// the menu: once a run is starting (Play pressed, the menu still up for its last 0.6 s) it no longer
// opens, and the menu is given back only while the game is in the menu.
class ShopWindow : public Component {
  public:
    Ref<ShopUIManager> shop;
    Ref<GameObject> menuDialogue;
    Ref<GameObject> dialogue;
    GameStatesAsset* gameState = nullptr;
    SoundDataAsset* soundData = nullptr;
    Ref<AudioSource> AS;

    void Open() {
        ShopUIManager* s = shop.get();
        if (s == nullptr || !InMenu()) return;
        s->OpenShop();
        OpenTab(tab_);
        if (GameObject* menu = menuDialogue.get()) menu->SetActive(false);
        Click();
    }
    void Close() {
        ShopUIManager* s = shop.get();
        if (s == nullptr) return;
        if (GameObject* d = dialogue.get()) d->SetActive(false);
        s->CloseShop();
        if (GameObject* menu = menuDialogue.get(); menu != nullptr && InMenu()) menu->SetActive(true);
        Click();
    }
    void Back() {
        GameObject* d = dialogue.get();
        if (d != nullptr && d->activeSelf()) {
            CloseDialogue();
            return;
        }
        ShopUIManager* s = shop.get();
        if (s != nullptr && s->ShopDialogue && s->ShopDialogue->activeSelf()) Close();
    }
    void CloseDialogue() {
        if (GameObject* d = dialogue.get()) d->SetActive(false);
        Click();
    }
    void OpenHatTab() { Choose(Tab::Hat); }
    void OpenShoeTab() { Choose(Tab::Shoe); }
    void OpenGloveTab() { Choose(Tab::Glove); }
    void OpenBackpackTab() { Choose(Tab::Backpack); }
    void OpenBeltTab() { Choose(Tab::Belt); }
    void Click() {
        if (soundData != nullptr) soundData->PlayClickSound(AS.get());
    }

  private:
    enum class Tab { Hat, Shoe, Glove, Backpack, Belt };

    [[nodiscard]] bool InMenu() const { return gameState == nullptr || gameState->IsMainMenuState(); }

    void Choose(Tab tab) {
        OpenTab(tab);
        Click();
    }
    void OpenTab(Tab tab) {
        ShopUIManager* s = shop.get();
        if (s == nullptr) return;
        tab_ = tab;
        switch (tab) {
            case Tab::Hat:
                s->OpenHatShop();
                break;
            case Tab::Shoe:
                s->OpenShoeShop();
                break;
            case Tab::Glove:
                s->OpenGloveShop();
                break;
            case Tab::Backpack:
                s->OpenBackpackShop();
                break;
            case Tab::Belt:
                s->OpenBeltShop();
                break;
        }
    }

    Tab tab_ = Tab::Hat;
};

// A box's price line, or for an owned item its mark: OWNED, or EQUIPPED with a tick for the item its
// kind's selection names. Drawn when the box is shown, and again on every re-sort (a buy or sale) and
// every redraw of the menu (an equip) while the box lives.
template <class Kind>
class ShopBoxMark : public Component {
  public:
    Ref<GameObject> priceLine;
    Ref<GameObject> mark;
    Ref<Text> markText;
    Ref<GameObject> tick;
    GameKeysAsset* keys = nullptr;
    DelegateEventAsset* sortEvent = nullptr;
    DelegateWithPlayerCredentialsAsset* redraw = nullptr;

    void OnEnable() override {
        if (!subscribed_) {
            subscribed_ = true;
            if (sortEvent != nullptr) sortEvent->Subscribe(this, &ShopBoxMark::Refresh);
            if (redraw != nullptr) redraw->Subscribe(this, &ShopBoxMark::Redrawn);
        }
        Refresh();
    }
    void OnDestroy() override {
        if (!subscribed_) return;
        subscribed_ = false;
        if (sortEvent != nullptr) sortEvent->Unsubscribe(this, &ShopBoxMark::Refresh);
        if (redraw != nullptr) redraw->Unsubscribe(this, &ShopBoxMark::Redrawn);
    }

    void Refresh() {
        const auto* box = gameObject().template GetComponent<typename Kind::Box>();
        if (box == nullptr || box->item() == nullptr || keys == nullptr) return;
        const int32_t id = ItemId<Kind>(*box->item());
        const bool owned = (keys->*Kind::kGetUnlock)(id);
        const bool equipped = owned && (keys->*Kind::kGetSelected)() == id;
        if (GameObject* o = priceLine.get()) o->SetActive(!owned);
        if (GameObject* o = mark.get()) o->SetActive(owned);
        if (GameObject* o = tick.get()) o->SetActive(equipped);
        if (Text* t = markText.get()) {
            t->text = equipped ? "EQUIPPED" : "OWNED";
            t->color = equipped ? kEquipped : Palette::kSoftLabel;
        }
    }
    void Redrawn(PlayerCredentialsAsset* /*character*/) { Refresh(); }

  private:
    bool subscribed_ = false;
};

// Raises `to` whenever one of `from` is raised. The menu model's body listens on the first
// character's redress channel only; the shop asks the current character's body to redress.
class RedressRelay : public Component {
  public:
    std::vector<DelegateEventAsset*> from;
    DelegateEventAsset* to = nullptr;

    void OnEnable() override {
        if (subscribed_) return;
        subscribed_ = true;
        for (DelegateEventAsset* channel : from) channel->Subscribe(this, &RedressRelay::Forward);
    }
    void OnDestroy() override {
        if (!subscribed_) return;
        subscribed_ = false;
        for (DelegateEventAsset* channel : from) channel->Unsubscribe(this, &RedressRelay::Forward);
    }
    void Forward() {
        if (to != nullptr && to->HasSubscribers()) to->Raise();
    }

  private:
    bool subscribed_ = false;
};

// The box templates the kinds' containers point at; rebuilt with every gameplay scene, the same each time.
struct ShopBoxTemplates {
    Prefab hat;
    Prefab shoe;
    Prefab glove;
    Prefab backpack;
    Prefab belt;
};

// What the shop's builder needs to know of each kind.
template <class Kind>
struct ShopKind;

template <>
struct ShopKind<HatKind> {
    using Manager = HatDialogueManager;
    static constexpr const char* kName = "Hat";
    static constexpr auto kSortEvent = &GameChannels::sortHatBuyAndSellBoxesEvent;
    static constexpr SpriteId kIcon = SpriteId::Hat;
    static constexpr auto kContainer = &ContainerAsset::hatsContainer;
    static constexpr auto kRecord = &ShopUIManager::HatShopButtonCredentials;
    static constexpr auto kOpenTab = &ShopWindow::OpenHatTab;
    static constexpr auto kTemplate = &ShopBoxTemplates::hat;
    static std::vector<Ref<Text>*> BonusTexts(HatBoxUIInfo& b) { return {&b.StaminaText}; }
    static void SetOpenEvent(HatBoxUIInfo& b, DelegateEventIntegerAndObjectAsset* e) {
        b.openBuyAndSellDialogueParentEvent = e;
    }
    static void SetContainer(HatBoxUIInfo& b, HatsContainer* c) { b.hatContainer = c; }
};

template <>
struct ShopKind<ShoeKind> {
    using Manager = ShoeDialogueManager;
    static constexpr const char* kName = "Shoe";
    static constexpr auto kSortEvent = &GameChannels::sortBuyAndSellBoxesEvent;
    static constexpr SpriteId kIcon = SpriteId::Shoe;
    static constexpr auto kContainer = &ContainerAsset::shoesContainer;
    static constexpr auto kRecord = &ShopUIManager::ShoeShopButtonCredentials;
    static constexpr auto kOpenTab = &ShopWindow::OpenShoeTab;
    static constexpr auto kTemplate = &ShopBoxTemplates::shoe;
    static std::vector<Ref<Text>*> BonusTexts(ShoeBoxUIInfo& b) { return {&b.SpeedText}; }
    static void SetOpenEvent(ShoeBoxUIInfo& b, DelegateEventIntegerAndObjectAsset* e) {
        b.openBuyAndSellDialogueParentEvent = e;
    }
    static void SetContainer(ShoeBoxUIInfo& b, ShoesContainer* c) { b.shoesContainer = c; }
};

template <>
struct ShopKind<GloveKind> {
    using Manager = GloveDialogueManager;
    static constexpr const char* kName = "Glove";
    static constexpr auto kSortEvent = &GameChannels::sortGloveBuyAndSellBoxesEvent;
    static constexpr SpriteId kIcon = SpriteId::Glove;
    static constexpr auto kContainer = &ContainerAsset::gloveContainer;
    static constexpr auto kRecord = &ShopUIManager::GloveShopButtonCredentials;
    static constexpr auto kOpenTab = &ShopWindow::OpenGloveTab;
    static constexpr auto kTemplate = &ShopBoxTemplates::glove;
    static std::vector<Ref<Text>*> BonusTexts(GloveBoxUIInfo& b) { return {&b.MudText}; }
    // The glove box's field has a name of its own; it must be the channel the dialogue listens to.
    static void SetOpenEvent(GloveBoxUIInfo& b, DelegateEventIntegerAndObjectAsset* e) {
        b.openGloveBuyAndSellDialogueParentEvent = e;
    }
    static void SetContainer(GloveBoxUIInfo& b, GloveContainer* c) { b.gloveContainer = c; }
};

template <>
struct ShopKind<BackpackKind> {
    using Manager = BackpackDialogueManager;
    static constexpr const char* kName = "Backpack";
    static constexpr auto kSortEvent = &GameChannels::sortBackPackBuyAndSellBoxesEvent;
    static constexpr SpriteId kIcon = SpriteId::Backpack;
    static constexpr auto kContainer = &ContainerAsset::backpacksContainer;
    static constexpr auto kRecord = &ShopUIManager::BackpackShopButtonCredentials;
    static constexpr auto kOpenTab = &ShopWindow::OpenBackpackTab;
    static constexpr auto kTemplate = &ShopBoxTemplates::backpack;
    static std::vector<Ref<Text>*> BonusTexts(BackpackBoxUIInfo& b) {
        return {&b.StrengthOfHoldingCoinsText};
    }
    static void SetOpenEvent(BackpackBoxUIInfo& b, DelegateEventIntegerAndObjectAsset* e) {
        b.openBuyAndSellDialogueParentEvent = e;
    }
    static void SetContainer(BackpackBoxUIInfo& b, BackpacksContainer* c) { b.backpackContainer = c; }
};

template <>
struct ShopKind<BeltKind> {
    using Manager = BeltDialogueManager;
    static constexpr const char* kName = "Belt";
    static constexpr auto kSortEvent = &GameChannels::sortBeltBuyAndSellBoxesEvent;
    static constexpr SpriteId kIcon = SpriteId::Belt;
    static constexpr auto kContainer = &ContainerAsset::beltContainer;
    static constexpr auto kRecord = &ShopUIManager::BeltShopButtonCredentials;
    static constexpr auto kOpenTab = &ShopWindow::OpenBeltTab;
    static constexpr auto kTemplate = &ShopBoxTemplates::belt;
    static std::vector<Ref<Text>*> BonusTexts(BeltBoxUIInfo& b) {
        return {&b.boastBottlesText, &b.staminaBottlesText};
    }
    static void SetOpenEvent(BeltBoxUIInfo& b, DelegateEventIntegerAndObjectAsset* e) {
        b.openBuyAndSellDialogueParentEvent = e;
    }
    static void SetContainer(BeltBoxUIInfo& b, BeltContainer* c) { b.beltContainer = c; }
};

// The channels and assets every box is wired to.
struct BoxWiring {
    DelegateEventIntegerAndObjectAsset* open = nullptr;
    DelegateReturnPlayerCredentialsAsset* current = nullptr;
    DelegateWithPlayerCredentialsAsset* update = nullptr;
    GameKeysAsset* keys = nullptr;
};

// One box, on the slot it is sorted into (its root takes the slot's rectangle): the picture at the
// top, the bonus line(s) under it, and at the bottom the price line or the owned mark.
template <class Kind>
void BuildBox(GameObject& root, typename Kind::Container* container, DelegateEventAsset* sortEvent,
              const BoxWiring& w) {
    using Facts = ShopKind<Kind>;
    Scene& scene = root.scene();
    Transform& t = root.transform();
    AddImage(root, SpriteId::RoundedPanel, kBoxBack);

    auto& box = root.AddComponent<typename Kind::Box>();
    GameObject& picture =
        UiObject(scene, "ItemImage", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f}, {230.0f, 230.0f});
    Image& image = AddImage(picture, Facts::kIcon, Palette::kLabel);  // until ShowStats shows the item's own
    image.raycastTarget = false;
    // Over the back and the picture, under the texts: the box dimmed while the wallet is short.
    GameObject& shade = UiStretched(scene, "Shade", t);
    AddImage(shade, SpriteId::RoundedPanel, kShortShade).raycastTarget = false;
    shade.SetActive(false);

    const std::vector<Ref<Text>*> lines = Facts::BonusTexts(box);
    const float lineHeight = lines.size() > 1 ? 46.0f : 56.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject& line =
            UiObject(scene, "BonusText" + std::to_string(i), t, {0.5f, 1.0f}, {0.5f, 1.0f},
                     {0.0f, -262.0f - lineHeight * static_cast<float>(i)}, {450.0f, lineHeight});
        *lines[i] = &AddText(line, "", lines.size() > 1 ? 32.0f : 36.0f, Palette::kLabel, true);
    }

    GameObject& priceLine =
        UiObject(scene, "PriceLine", t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {380.0f, 70.0f});
    GameObject& coin = UiObject(scene, "Coin", priceLine.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                {0.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(coin, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    GameObject& priceObject = UiObject(scene, "PriceText", priceLine.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                       {74.0f, 0.0f}, {306.0f, 70.0f});
    Text& price = AddText(priceObject, "", 38.0f, Palette::kGold, true, TextAlignment::Left);

    // Laid out as the price line: the tick (shown when worn) where the coin is, the text after it.
    GameObject& mark =
        UiObject(scene, "OwnedMark", t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {380.0f, 70.0f});
    GameObject& tick =
        UiObject(scene, "Tick", mark.transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(tick, SpriteId::Tick, kEquipped).raycastTarget = false;
    GameObject& markObject = UiObject(scene, "MarkText", mark.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {74.0f, 0.0f}, {306.0f, 70.0f});
    Text& markText = AddText(markObject, "OWNED", 38.0f, Palette::kSoftLabel, true, TextAlignment::Left);
    mark.SetActive(false);

    Facts::SetOpenEvent(box, w.open);
    Facts::SetContainer(box, container);
    box.PriceText = &price;
    box.ItemImage = &image;
    box.GetCurrentPlayerCredentialsEvent = w.current;
    box.updatePlayerCredentials_UI_Event = w.update;
    box.gameKeys = w.keys;

    auto& marks = root.AddComponent<ShopBoxMark<Kind>>();
    marks.priceLine = &priceLine;
    marks.mark = &mark;
    marks.markText = &markText;
    marks.tick = &tick;
    marks.keys = w.keys;
    marks.sortEvent = sortEvent;
    marks.redraw = w.update;

    auto& afford = root.AddComponent<AffordableLook>();
    afford.gameKeys = w.keys;
    afford.shade = &shade;
    afford.priceText = &price;
    afford.priceColour = Palette::kGold;
    afford.shortColour = kShortPrice;
    afford.price = [b = Ref<typename Kind::Box>(&box), keys = w.keys]() -> std::string {
        const typename Kind::Box* shown = b.get();
        if (shown == nullptr || shown->item() == nullptr || keys == nullptr) return {};
        if ((keys->*Kind::kGetUnlock)(ItemId<Kind>(*shown->item()))) return {};
        return ShopTexts::PriceCoins(shown->item()->price);
    };

    root.AddComponent<Button>().onClick.AddListener(box, &Kind::Box::BtnClick);
}

// A button that shows one of two looks through AdjustSprite, with an icon or a label on it.
Button& AddLookButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec4 colour, const Sprite& look, Image** image) {
    GameObject& object = UiObject(scene, name, parent, anchor, {0.5f, 0.5f}, position, look.nativeSize);
    *image = &AddImage(object, SpriteId::RoundedPanel, colour);
    (*image)->sprite = &look;
    return object.AddComponent<Button>();
}

struct TabPieces {
    GameObject* page = nullptr;
    std::vector<GameObject*> scrolls;  // the buy and the owned page
};

// One kind's tab button and page: the page holds the kind's list manager, the page buttons, and the
// two pages of slots in a grid of two columns, one slot per item so that no item is left out.
template <class Kind>
TabPieces BuildTab(Scene& scene, Assets& assets, Transform& window, ShopUIManager& shop, ShopWindow& glue,
                   int index, ShopBoxTemplates& templates, const BoxWiring& wiring) {
    using Facts = ShopKind<Kind>;
    using Manager = typename Facts::Manager;
    const std::string name = Facts::kName;
    TabPieces out;
    typename Kind::Container* container = assets.single<ContainerAsset>().*Facts::kContainer;
    auto* sortEvent = &(GameChannels::Of(assets).*Facts::kSortEvent);

    // The tab: a plain panel, the open look over it, and the kind's icon on top.
    GameObject& tabObject = UiObject(scene, name + "Tab", window, {0.5f, 1.0f}, {0.5f, 0.5f},
                                     {kTabSpacing * static_cast<float>(index - 2), -kTabsCentre}, kTabSize);
    AddImage(tabObject, SpriteId::RoundedPanel, kTabClosed);
    Button& tab = tabObject.AddComponent<Button>();
    GameObject& look = UiObject(scene, "Look", tabObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.0f, 0.0f}, kTabOff.nativeSize);
    Image* tabImage = &AddImage(look, SpriteId::RoundedButton, kTab);
    tabImage->sprite = &kTabOff;
    tabImage->raycastTarget = false;
    GameObject& icon = UiObject(scene, "Icon", tabObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.0f, 4.0f}, {112.0f, 112.0f});
    AddImage(icon, Facts::kIcon, kTabIcon).raycastTarget = false;
    tab.onClick.AddListener(glue, Facts::kOpenTab);

    // The page.
    GameObject& page = scene.CreateGameObjectWith<RectTransform>(name + "Page", &window);
    static_cast<RectTransform&>(page.transform())
        .Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -(kPageTop - kPageInset) * 0.5f},
               {-2.0f * kPageInset, -(kPageTop + kPageInset)});
    auto& manager = page.AddComponent<Manager>();
    ShopUIManager::shopButtonsCredentials& record = shop.*Facts::kRecord;
    record.btnImage = tabImage;
    record.btnSelectedSprite = &kTabOn;
    record.btnUnselectedSprite = &kTabOff;
    record.Dialogue = &page;

    Image* buyImage = nullptr;
    Image* ownedImage = nullptr;
    Button& buyButton = AddLookButton(scene, page.transform(), "BuyPageButton", {0.5f, 1.0f},
                                      {-170.0f, -60.0f}, kPageColour, kPageOn, &buyImage);
    Button& ownedButton = AddLookButton(scene, page.transform(), "OwnedPageButton", {0.5f, 1.0f},
                                        {170.0f, -60.0f}, kPageColour, kPageOff, &ownedImage);
    for (auto [button, label] : {std::pair{&buyButton, "BUY"}, std::pair{&ownedButton, "OWNED"}}) {
        GameObject& text = UiStretched(scene, "Label", button->transform(), 6.0f);
        AddText(text, label, 48.0f, Palette::kLabel, true);
    }
    buyButton.onClick.AddListener(manager, &Manager::BuyButtonClick);
    buyButton.onClick.AddListener(glue, &ShopWindow::Click);
    ownedButton.onClick.AddListener(manager, &Manager::SellButtonClick);
    ownedButton.onClick.AddListener(glue, &ShopWindow::Click);

    const size_t items = container != nullptr ? (container->*Kind::kItems).size() : 0;
    const size_t rows = std::max<size_t>(1, (items + 1) / 2);
    const float cell = std::min(
        kBoxSize.y, (kGridHeight - kGridGap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    auto makePage = [&](const std::string& pageName, const char* caption,
                        std::vector<Ref<GameObject>>& slots) -> GameObject& {
        GameObject& scroll = UiStretched(scene, pageName, page.transform());
        for (size_t i = 0; i < items; ++i) {
            const float column = i % 2 == 0 ? 0.25f : 0.75f;
            const float top = kGridTop + (cell + kGridGap) * static_cast<float>(i / 2);
            GameObject& slot = UiObject(scene, "Slot" + std::to_string(i), scroll.transform(), {column, 1.0f},
                                        {0.5f, 1.0f}, {0.0f, -top}, {kBoxSize.x, cell});
            slots.emplace_back(slot);
        }
        GameObject& text = UiObject(scene, "Caption", scroll.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                    {0.0f, 110.0f}, {940.0f, 56.0f});
        AddText(text, caption, 36.0f, Palette::kSoftLabel, false);
        return scroll;
    };
    GameObject& buyPage = makePage("BuyScroll", "Tap an item to buy it", manager.BuyPositions);
    GameObject& ownedPage =
        makePage("SellScroll", "Tap an item to wear it or sell it back", manager.SellPositions);
    out.scrolls = {&buyPage, &ownedPage};
    // An owned page with nothing on it says so.
    GameObject& empty = UiObject(scene, "EmptyOwnedNote", ownedPage.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 40.0f}, {900.0f, 200.0f});
    GameObject& emptyTitle = UiObject(scene, "Title", empty.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, 0.0f}, {900.0f, 90.0f});
    AddText(emptyTitle, "NOTHING OWNED YET", 60.0f, Palette::kLabel, true);
    GameObject& emptyLine = UiObject(scene, "Line", empty.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                     {0.0f, 20.0f}, {900.0f, 70.0f});
    AddText(emptyLine, "Buy one on the BUY page to wear it", 40.0f, Palette::kSoftLabel, false);
    auto& emptyNote = ownedPage.AddComponent<EmptyPageNote>();
    emptyNote.slots = manager.SellPositions;
    emptyNote.note = &empty;

    manager.BuyButtonImage = buyImage;
    manager.OwnedButtonImage = ownedImage;
    manager.BuyButtonImageSelectedSprite = &kPageOn;
    manager.BuyButtonImageUnSelectedSprite = &kPageOff;
    manager.OwnedButtonImageSelectedSprite = &kPageOn;
    manager.OwnedButtonImageUnSelectedSprite = &kPageOff;
    manager.gameKeysAsset = &assets.single<GameKeysAsset>();
    manager.BuyScrollParent = &buyPage;
    manager.SellScrollParent = &ownedPage;
    manager.*Manager::kContainer = container;
    manager.*Manager::kSortEvent = sortEvent;

    // The boxes are built when the page is first shown, from the kind's template.
    Prefab& boxTemplate = templates.*Facts::kTemplate;
    boxTemplate.name = name + "Box";
    boxTemplate.build = [container, sortEvent, wiring](GameObject& root) {
        BuildBox<Kind>(root, container, sortEvent, wiring);
    };
    if (container != nullptr) container->*Kind::kBoxTemplate = &boxTemplate;

    page.SetActive(false);
    out.page = &page;
    return out;
}

}  // namespace

Button& AddShopButton(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& object = UiObject(scene, "ShopButton", parent, anchor, anchor, position, size);
    AddImage(object, SpriteId::RoundedButton, kShopButton);
    GameObject& icon = UiObject(scene, "Icon", object.transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f},
                                {96.0f, 96.0f});
    // On a dark disc: the brown pack would sink into the purple.
    AddImage(icon, SpriteId::Circle, {0.02f, 0.02f, 0.05f, 1.0f}).raycastTarget = false;
    GameObject& pack = UiStretched(scene, "Pack", icon.transform(), 8.0f);
    AddImage(pack, SpriteId::Backpack, Palette::kLabel).raycastTarget = false;
    GameObject& label = UiObject(scene, "Label", object.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                 {0.0f, 22.0f}, {size.x - 16.0f, 60.0f});
    AddText(label, "SHOP", 50.0f, Palette::kLabel, true);
    return object.AddComponent<Button>();
}

ShopObjects BuildShop(Scene& scene, Assets& assets, Button& shopButton, const ShopWiring& wiring) {
    GameChannels& channels = GameChannels::Of(assets);
    ShopObjects out;
    auto& keys = assets.single<GameKeysAsset>();
    auto& sounds = assets.single<SoundDataAsset>();
    GameObject& canvas = AddCanvas(scene, "ShopCanvas", 2);  // under the coin counter, which stays in view
    auto& shop = canvas.AddComponent<ShopUIManager>();
    auto& glue = canvas.AddComponent<ShopWindow>();
    glue.shop = &shop;
    glue.menuDialogue = wiring.menuDialogue;
    glue.gameState = &assets.single<GameStatesAsset>();
    glue.soundData = &sounds;
    glue.AS = &canvas.AddComponent<AudioSource>();

    // The window: a dimmed screen (taking the taps meant for the menu) and the panel.
    GameObject& window = UiStretched(scene, "ShopDialogue", canvas.transform());
    AddImage(window, SpriteId::WhiteSquare, kBackdrop);
    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("ShopPanel", &window.transform());
    static_cast<RectTransform&>(panel.transform())
        .Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, (kWindowBottom - kWindowTop) * 0.5f},
               {-2.0f * kWindowSide, -(kWindowTop + kWindowBottom)});
    AddImage(panel, SpriteId::RoundedPanel, kWindowPanel);
    (void)panel.AddComponent<PanelIntro>();
    Transform& p = panel.transform();
    shop.ShopDialogue = &window;

    GameObject& title =
        UiObject(scene, "ShopTitle", p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 120.0f});
    AddText(title, "SHOP", 88.0f, Palette::kGold, true);
    GameObject& close =
        UiObject(scene, "ShopCloseButton", p, {1.0f, 1.0f}, {0.5f, 0.5f}, {-85.0f, -80.0f}, {130.0f, 130.0f});
    AddImage(close, SpriteId::Circle, Palette::kClose);
    GameObject& cross = UiStretched(scene, "Cross", close.transform(), 30.0f);
    AddImage(cross, SpriteId::Close, Palette::kLabel).raycastTarget = false;
    Button& closeButton = close.AddComponent<Button>();
    closeButton.onClick.AddListener(glue, &ShopWindow::Close);

    (void)AddKeyHint(scene, p, "ShopKeyHint", {0.5f, 0.0f}, {0.0f, 14.0f}, 960.0f,
                     "Arrows choose   Enter press   Esc close");

    BoxWiring boxWiring;
    boxWiring.open = &channels.openBuyAndSellDialogueParentEvent;
    boxWiring.current = &channels.GetCurrentPlayerCredentialsEvent;
    boxWiring.update = &channels.updatePlayerCredentials_UI_Event;
    boxWiring.keys = &keys;
    auto& templates = assets.single<ShopBoxTemplates>();
    std::vector<GameObject*> scrolls;
    auto addTab = [&]<class Kind>(std::type_identity<Kind>, int index) {
        const TabPieces pieces = BuildTab<Kind>(scene, assets, p, shop, glue, index, templates, boxWiring);
        scrolls.insert(scrolls.end(), pieces.scrolls.begin(), pieces.scrolls.end());
    };
    addTab(std::type_identity<HatKind>{}, 0);
    addTab(std::type_identity<ShoeKind>{}, 1);
    addTab(std::type_identity<GloveKind>{}, 2);
    addTab(std::type_identity<BackpackKind>{}, 3);
    addTab(std::type_identity<BeltKind>{}, 4);

    // The dialogue, over the window.
    const BuySellDialogueObjects dialogue =
        BuildBuySellDialogue(scene, assets, canvas.transform(), wiring.walletText);
    glue.dialogue = dialogue.window;
    dialogue.closeButton->onClick.AddListener(glue, &ShopWindow::CloseDialogue);

    // Keys, while the window is shown: the focus goes over the dialogue's buttons while it is up,
    // else over the boxes of the page on show first, then the page buttons, the tabs and close.
    GameObject& highlight = UiStretched(scene, "FocusHighlight", window.transform());
    AddImage(highlight, SpriteId::FocusFrame, Palette::kGold).raycastTarget = false;
    highlight.SetActive(false);

    auto& navigator = window.AddComponent<FocusNavigator>();
    navigator.highlight = &highlight;
    const Ref<GameObject> dialogueWindow = dialogue.window;
    const std::vector<Ref<Button>> dialogueButtons{dialogue.mainButton, dialogue.equipButton,
                                                   dialogue.closeButton};
    const Ref<GameObject> windowRef = &window;
    std::vector<Ref<GameObject>> scrollRefs(scrolls.begin(), scrolls.end());
    navigator.candidates = [dialogueWindow, dialogueButtons, windowRef, scrollRefs] {
        std::vector<Button*> out;
        if (GameObject* d = dialogueWindow.get(); d != nullptr && d->activeInHierarchy()) {
            for (const Ref<Button>& b : dialogueButtons) out.push_back(b.get());
            return out;
        }
        for (const Ref<GameObject>& scroll : scrollRefs) {
            if (GameObject* s = scroll.get(); s != nullptr && s->activeInHierarchy()) {
                for (Button* b : s->GetComponentsInChildren<Button>()) out.push_back(b);
            }
        }
        if (GameObject* w = windowRef.get()) {
            for (Button* b : w->GetComponentsInChildren<Button>()) out.push_back(b);
        }
        return out;
    };
    auto& shortcuts = window.AddComponent<KeyboardShortcuts>();
    shortcuts.modal = true;  // over the menu: its keys take no presses meanwhile
    navigator.BindKeys(shortcuts);
    // On the key's release, so that the menu coming back does not see the same press.
    const Ref<ShopWindow> glueRef = &glue;
    shortcuts
        .AddAction(Key::Escape, {},
                   [glueRef] {
                       if (ShopWindow* g = glueRef.get()) g->Back();
                   })
        .padButton = PadButton::B;

    // Whichever character is current, the menu model redresses: relay every other character's
    // redress channel onto the first one's, where the model listens.
    auto& relay = canvas.AddComponent<RedressRelay>();
    const auto& players = assets.single<PlayersContainerAsset>().players;
    if (!players.empty() && players.front() != nullptr) relay.to = players.front()->CharacterBodyResetEvent;
    for (const PlayerCredentialsAsset* player : players) {
        if (player == nullptr || player->CharacterBodyResetEvent == nullptr) continue;
        if (player->CharacterBodyResetEvent == relay.to) continue;
        if (std::find(relay.from.begin(), relay.from.end(), player->CharacterBodyResetEvent) ==
            relay.from.end())
            relay.from.push_back(player->CharacterBodyResetEvent);
    }

    shopButton.onClick.AddListener(glue, &ShopWindow::Open);
    window.SetActive(false);

    out.shop = &shop;
    out.window = &window;
    out.closeButton = &closeButton;
    out.dialogue = dialogue.manager;
    out.dialogueWindow = dialogue.window;
    return out;
}

}  // namespace hh
