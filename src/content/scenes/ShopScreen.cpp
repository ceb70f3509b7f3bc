#include "content/scenes/ShopScreen.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/models/AccessoryModels.h"
#include "content/scenes/BuySellDialogueScreen.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/RedressRelay.h"
#include "menu/ShopBoxMark.h"
#include "menu/ShopTexts.h"
#include "menu/ShopUIManager.h"
#include "menu/ShopWindow.h"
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
#include "presentation/EmptyPageNote.h"
#include "presentation/PanelMotion.h"
#include "presentation/UiCues.h"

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
// An item the wallet does not cover: its box dimmed (its price turns red, see AddAffordableLook).
constexpr glm::vec4 kShortShade{0.03f, 0.04f, 0.08f, 0.55f};

// Looks of the tab and page buttons, atlas sprites at the sizes these buttons take. The open page's
// button is the raised button and larger, the other a flat panel. An open tab is a raised gold button
// over the tab; a closed one shows nothing of it (no size), so that only the tab's plain panel shows.
const Sprite kTabOn{"ShopTabSelected", {200.0f, 180.0f}, false, SpriteId::RoundedButton};
const Sprite kTabOff{"ShopTabUnselected", {0.0f, 0.0f}, false, SpriteId::RoundedButton};
constexpr glm::vec4 kPageColour{0.16f, 0.42f, 0.86f, 1.0f};
const Sprite kPageOn{"ShopPageSelected", {330.0f, 112.0f}, false, SpriteId::RoundedButton};
// The page not on show: a dark pill with a coloured rim, plainly apart from the solid selected one.
const Sprite kPageOff{"ShopPageUnselected", {290.0f, 92.0f}, false, SpriteId::PillOff};

// The box templates the kinds' containers point at, by kind; rebuilt with every gameplay scene, the
// same each time.
struct ShopBoxTemplates {
    std::array<Prefab, kAccessoryKinds.size()> boxes;
};

// The channels and assets every box is wired to.
struct BoxWiring {
    DelegateEventIntegerAndObjectAsset* open = nullptr;
    DelegateReturnPlayerCredentialsAsset* current = nullptr;
    DelegateWithPlayerCredentialsAsset* update = nullptr;
    GameKeysAsset* keys = nullptr;
};

// The box's picture at the top and its bonus line(s) under it; returns the shade that dims the box while
// the wallet is short (over the back and the picture, under the texts).
GameObject& BuildBoxPictureAndBonus(GameObject& root, AccessoryBoxUIInfo& box) {
    Scene& scene = root.scene();
    Transform& t = root.transform();
    GameObject& stage =
        UiObject(scene, "PictureStage", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {246.0f, 246.0f});
    AddImage(stage, SpriteId::Circle, Palette::kPictureStage).raycastTarget = false;
    GameObject& picture =
        UiObject(scene, "ItemImage", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f}, {230.0f, 230.0f});
    // The kind's icon until ShowStats shows the item's own.
    Image& image = AddImage(picture, AccessoryModels::Icon(box.kind), Palette::kLabel);
    image.raycastTarget = false;
    box.ItemImage = &image;
    GameObject& shade = UiStretched(scene, "Shade", t);
    AddImage(shade, SpriteId::RoundedPanel, kShortShade).raycastTarget = false;
    shade.SetActive(false);

    const size_t lines = ShopTexts::BonusLineCount(box.kind);
    const float lineHeight = lines > 1 ? 46.0f : 56.0f;
    for (size_t i = 0; i < lines; ++i) {
        GameObject& line =
            UiObject(scene, "BonusText" + std::to_string(i), t, {0.5f, 1.0f}, {0.5f, 1.0f},
                     {0.0f, -262.0f - lineHeight * static_cast<float>(i)}, {450.0f, lineHeight});
        box.BonusTexts.emplace_back(&AddText(line, "", lines > 1 ? 32.0f : 36.0f, Palette::kLabel, true));
    }
    return shade;
}

// Dimmed, with its price in red, while the wallet does not cover the item on show.
void AddAffordableLook(GameObject& root, AccessoryBoxUIInfo& box, GameObject& shade, GameKeysAsset& keys) {
    AddAffordableLook(root, shade, *box.PriceText, keys,
                      [b = Ref<AccessoryBoxUIInfo>(&box), &keys]() -> std::string {
                          const AccessoryBoxUIInfo* shown = b.get();
                          if (shown == nullptr || shown->item == nullptr) return {};
                          if (keys.Owned(shown->kind, shown->item->Id())) return {};
                          return ShopTexts::PriceCoins(shown->item->price);
                      });
}

// At the box's bottom: the price line, and in its place for an owned item the mark (the tick, shown
// when worn, where the coin is, the text after it).
struct MarkPieces {
    GameObject* priceLine = nullptr;
    GameObject* mark = nullptr;
    Text* markText = nullptr;
    GameObject* tick = nullptr;
};
MarkPieces BuildBoxPriceAndMark(GameObject& root, AccessoryBoxUIInfo& box) {
    Scene& scene = root.scene();
    Transform& t = root.transform();
    GameObject& priceLine =
        UiObject(scene, "PriceLine", t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {380.0f, 70.0f});
    GameObject& coin = UiObject(scene, "Coin", priceLine.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                {0.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(coin, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    GameObject& priceObject = UiObject(scene, "PriceText", priceLine.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                       {74.0f, 0.0f}, {306.0f, 70.0f});
    box.PriceText = &AddText(priceObject, "", 38.0f, Palette::kGold, true, TextAlignment::Left);

    GameObject& mark =
        UiObject(scene, "OwnedMark", t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {380.0f, 70.0f});
    GameObject& tick =
        UiObject(scene, "Tick", mark.transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(tick, SpriteId::Tick, kEquipped).raycastTarget = false;
    GameObject& markObject = UiObject(scene, "MarkText", mark.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {74.0f, 0.0f}, {306.0f, 70.0f});
    Text& markText = AddText(markObject, "OWNED", 38.0f, Palette::kSoftLabel, true, TextAlignment::Left);
    mark.SetActive(false);

    return {&priceLine, &mark, &markText, &tick};
}

// One box, on the slot it is sorted into (its root takes the slot's rectangle): the picture at the
// top, the bonus line(s) under it, and at the bottom the price line or the owned mark.
void BuildBox(GameObject& root, AccessoryKind kind, AccessoryContainer* container,
              DelegateEventAsset* sortEvent, const BoxWiring& w) {
    AddImage(root, SpriteId::RoundedPanel, kBoxBack);
    auto& box = root.AddComponent<AccessoryBoxUIInfo>(AccessoryBoxUIInfo::Links{
        .openBuyAndSellDialogueParentEvent = *w.open,
        .container = *container,
        .GetCurrentPlayerCredentialsEvent = *w.current,
        .updatePlayerCredentials_UI_Event = *w.update,
        .gameKeys = *w.keys,
    });
    box.kind = kind;
    GameObject& shade = BuildBoxPictureAndBonus(root, box);
    const MarkPieces pieces = BuildBoxPriceAndMark(root, box);

    auto& marks = root.AddComponent<ShopBoxMark>(ShopBoxMark::Links{
        .keys = *w.keys,
        .sortEvent = *sortEvent,
        .redraw = *w.update,
    });
    marks.priceLine = pieces.priceLine;
    marks.mark = pieces.mark;
    marks.markText = pieces.markText;
    marks.tick = pieces.tick;
    marks.ownedColour = Palette::kSoftLabel;
    marks.equippedColour = kEquipped;
    AddAffordableLook(root, box, shade, *w.keys);

    root.AddComponent<Button>().onClick.AddListener(box, &AccessoryBoxUIInfo::BtnClick);
}

// A button that shows one of two looks through AdjustSprite, with an icon or a label on it.
Button& AddLookButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec4 colour, const Sprite& look, Image** image) {
    GameObject& object = UiObject(scene, name, parent, anchor, {0.5f, 0.5f}, position, look.nativeSize);
    *image = &AddImage(object, SpriteId::RoundedPanel, colour);
    (*image)->sprite = &look;
    return object.AddComponent<Button>();
}

// The kind's tab at its place along the window's top: a plain panel, the open look over it (the tab
// record's image) and the kind's icon on top.
Button& BuildTabButton(Scene& scene, Transform& window, AccessoryKind kind,
                       ShopUIManager::shopButtonsCredentials& record) {
    const float index = static_cast<float>(Index(kind));
    GameObject& tabObject = UiObject(scene, std::string(Info(kind).word) + "Tab", window, {0.5f, 1.0f},
                                     {0.5f, 0.5f}, {kTabSpacing * (index - 2.0f), -kTabsCentre}, kTabSize);
    AddImage(tabObject, SpriteId::RoundedPanel, kTabClosed);
    Button& tab = tabObject.AddComponent<Button>();
    GameObject& look = UiObject(scene, "Look", tabObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.0f, 0.0f}, kTabOff.nativeSize);
    Image* tabImage = &AddImage(look, SpriteId::RoundedButton, kTab);
    tabImage->sprite = &kTabOff;
    tabImage->raycastTarget = false;
    GameObject& icon = UiObject(scene, "Icon", tabObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.0f, 4.0f}, {112.0f, 112.0f});
    AddImage(icon, AccessoryModels::Icon(kind), kTabIcon).raycastTarget = false;
    record.btnImage = tabImage;
    record.btnSelectedSprite = &kTabOn;
    record.btnUnselectedSprite = &kTabOff;
    return tab;
}

// The BUY and OWNED page buttons at the top of the page.
void BuildPageButtons(Scene& scene, GameObject& page, AccessoryDialogueManager& list, ShopWindow& glue) {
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
    buyButton.onClick.AddListener(list, &AccessoryDialogueManager::BuyButtonClick);
    buyButton.onClick.AddListener(glue, &ShopWindow::Click);
    ownedButton.onClick.AddListener(list, &AccessoryDialogueManager::SellButtonClick);
    ownedButton.onClick.AddListener(glue, &ShopWindow::Click);

    list.BuyButtonImage = buyImage;
    list.OwnedButtonImage = ownedImage;
    list.BuyButtonImageSelectedSprite = &kPageOn;
    list.BuyButtonImageUnSelectedSprite = &kPageOff;
    list.OwnedButtonImageSelectedSprite = &kPageOn;
    list.OwnedButtonImageUnSelectedSprite = &kPageOff;
}

// One page of slots in a grid of two columns, one slot per item so that no item is left out, with its
// caption at the bottom.
GameObject& BuildSlotPage(Scene& scene, GameObject& page, const std::string& name, const char* caption,
                          size_t items, std::vector<Ref<GameObject>>& slots) {
    const size_t rows = std::max<size_t>(1, (items + 1) / 2);
    const float cell = std::min(
        kBoxSize.y, (kGridHeight - kGridGap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    GameObject& scroll = UiStretched(scene, name, page.transform());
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
}

// An owned page with nothing on it says so.
void AddEmptyOwnedNote(Scene& scene, GameObject& ownedPage, const std::vector<Ref<GameObject>>& slots) {
    GameObject& empty = UiObject(scene, "EmptyOwnedNote", ownedPage.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 40.0f}, {900.0f, 200.0f});
    GameObject& emptyTitle = UiObject(scene, "Title", empty.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, 0.0f}, {900.0f, 90.0f});
    AddText(emptyTitle, "NOTHING OWNED YET", 60.0f, Palette::kLabel, true);
    GameObject& emptyLine = UiObject(scene, "Line", empty.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                     {0.0f, 20.0f}, {900.0f, 70.0f});
    AddText(emptyLine, "Buy one on the BUY page to wear it", 40.0f, Palette::kSoftLabel, false);
    auto& emptyNote = ownedPage.AddComponent<EmptyPageNote>();
    emptyNote.slots = slots;
    emptyNote.note = &empty;
}

// What the shop's builder passes to the builder of each kind's tab.
struct TabContext {
    Scene& scene;
    Assets& assets;
    Transform& window;
    ShopUIManager& shop;
    ShopWindow& glue;
    ShopBoxTemplates& templates;
    const BoxWiring& wiring;
};

// One kind's tab button and page: the page holds the kind's list, the page buttons, and the buy and the
// owned page of slots, which it returns. The boxes are built when the page is first shown, from the
// kind's template.
std::array<GameObject*, 2> BuildTab(const TabContext& c, AccessoryKind kind) {
    const std::string name(Info(kind).word);
    AccessoryContainer* container = &c.assets.single<ContainerAsset>()[kind];
    auto* sortEvent = &SortChannelOf(GameChannels::Of(c.assets), kind);
    ShopUIManager::shopButtonsCredentials& record = c.shop.Tab(kind);
    Button& tab = BuildTabButton(c.scene, c.window, kind, record);

    GameObject& page = c.scene.CreateGameObjectWith<RectTransform>(name + "Page", &c.window);
    static_cast<RectTransform&>(page.transform())
        .Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -(kPageTop - kPageInset) * 0.5f},
               {-2.0f * kPageInset, -(kPageTop + kPageInset)});
    auto& list = page.AddComponent<AccessoryDialogueManager>(AccessoryDialogueManager::Links{
        .container = *container,
        .sortBuyAndSellBoxesEvent = *sortEvent,
        .gameKeysAsset = c.assets.single<GameKeysAsset>(),
    });
    record.Dialogue = &page;
    tab.onClick.AddListener(c.glue, &ShopWindow::OpenTabOf, list);
    BuildPageButtons(c.scene, page, list, c.glue);

    const size_t items = container->items.size();
    GameObject& buyPage =
        BuildSlotPage(c.scene, page, "BuyScroll", "Tap an item to buy it", items, list.BuyPositions);
    GameObject& ownedPage = BuildSlotPage(
        c.scene, page, "SellScroll", "Tap an item to wear it or sell it back", items, list.SellPositions);
    AddEmptyOwnedNote(c.scene, ownedPage, list.SellPositions);
    list.kind = kind;
    list.BuyScrollParent = &buyPage;
    list.SellScrollParent = &ownedPage;

    Prefab& boxTemplate = c.templates.boxes[Index(kind)];
    boxTemplate.name = name + "Box";
    boxTemplate.build = [kind, container, sortEvent, wiring = c.wiring](GameObject& root) {
        BuildBox(root, kind, container, sortEvent, wiring);
    };
    container->boxUIInfoTemplate = &boxTemplate;

    page.SetActive(false);
    return {&buyPage, &ownedPage};
}

// The shop's canvas and its window: a dimmed screen (taking the taps meant for the menu) and the panel
// with its title, close button and key hint. Returns the panel.
GameObject& BuildShopWindow(Scene& scene, GameObject& canvas, ShopUIManager& shop, ShopWindow& glue,
                            ShopObjects& out) {
    GameObject& window = UiStretched(scene, "ShopDialogue", canvas.transform());
    Image& backdrop = AddImage(window, SpriteId::WhiteSquare, kBackdrop);
    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("ShopPanel", &window.transform());
    static_cast<RectTransform&>(panel.transform())
        .Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, (kWindowBottom - kWindowTop) * 0.5f},
               {-2.0f * kWindowSide, -(kWindowTop + kWindowBottom)});
    AddImage(panel, SpriteId::RoundedPanel, kWindowPanel);
    (void)AddGrowingPanel(window, panel, backdrop);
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
    out.window = &window;
    out.closeButton = &closeButton;
    return panel;
}

// Keys, while the window is shown: the focus goes over the dialogue's buttons while it is up, else over
// the boxes of the page on show first, then the page buttons, the tabs and close. Esc goes back a step.
void BuildShopKeys(Scene& scene, GameObject& window, const BuySellDialogueObjects& dialogue, ShopWindow& glue,
                   const std::vector<GameObject*>& scrolls) {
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
        if (GameObject* d = dialogueWindow.get();
            d != nullptr && d->activeInHierarchy() && PanelMotion::Shown(*d)) {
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
}

// Whichever character is current, the menu model redresses: relay every other character's redress
// channel onto the first one's, where the model listens.
void BuildRedressRelay(GameObject& canvas, Assets& assets) {
    const auto& players = assets.single<PlayersContainerAsset>().players;
    if (players.empty() || players.front() == nullptr) return;  // no model to redress
    auto& relay = canvas.AddComponent<RedressRelay>(
        RedressRelay::Links{players.front()->channels().CharacterBodyResetEvent});
    for (const PlayerCredentialsAsset* player : players) {
        if (player == nullptr) continue;
        DelegateEventAsset* reset = &player->channels().CharacterBodyResetEvent;
        if (reset == &relay.links.to) continue;
        if (std::find(relay.from.begin(), relay.from.end(), reset) == relay.from.end())
            relay.from.push_back(reset);
    }
}

BoxWiring WiringOfBoxes(Assets& assets) {
    BoxWiring w;
    GameChannels& channels = GameChannels::Of(assets);
    w.open = &channels.openBuyAndSellDialogueParentEvent;
    w.current = &channels.GetCurrentPlayerCredentialsEvent;
    w.update = &channels.updatePlayerCredentials_UI_Event;
    w.keys = &assets.single<GameKeysAsset>();
    return w;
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
    ShopObjects out;
    GameObject& canvas = AddCanvas(scene, "ShopCanvas", 2);  // under the coin counter, which stays in view
    auto& shop = canvas.AddComponent<ShopUIManager>();
    auto& glue = canvas.AddComponent<ShopWindow>(ShopWindow::Links{
        .gameState = assets.single<GameStatesAsset>(),
        .soundData = assets.single<SoundDataAsset>(),
    });
    glue.shop = &shop;
    glue.menuDialogue = wiring.menuDialogue;
    glue.AS = &canvas.AddComponent<AudioSource>();
    GameObject& panel = BuildShopWindow(scene, canvas, shop, glue, out);

    const BoxWiring boxWiring = WiringOfBoxes(assets);
    const TabContext tabs{scene,    assets, panel.transform(), shop, glue, assets.single<ShopBoxTemplates>(),
                          boxWiring};
    std::vector<GameObject*> scrolls;
    for (AccessoryKind kind : kAccessoryKinds) {
        for (GameObject* scroll : BuildTab(tabs, kind)) scrolls.push_back(scroll);
    }

    // The dialogue, over the window.
    const BuySellDialogueObjects dialogue =
        BuildBuySellDialogue(scene, assets, canvas.transform(), wiring.walletText);
    glue.dialogue = dialogue.window;
    dialogue.closeButton->onClick.AddListener(glue, &ShopWindow::CloseDialogue);

    if (auto* motion = out.window->GetComponent<PanelMotion>()) {
        motion->onHidden = [ref = Ref<ShopUIManager>(&shop)] {
            if (ShopUIManager* s = ref.get()) s->UnSelectAllShops();
        };
    }
    // The window and the dialogue swish in and out; the window's own buttons click through the glue.
    UiCues& cues = AddUiCues(canvas, assets, {dialogue.equipButton}, out.window->GetComponent<PanelMotion>());
    if (auto* motion = dialogue.window->GetComponent<PanelMotion>()) cues.Bind(*motion);

    BuildShopKeys(scene, *out.window, dialogue, glue, scrolls);
    BuildRedressRelay(canvas, assets);

    shopButton.onClick.AddListener(glue, &ShopWindow::Open);
    out.window->SetActive(false);
    out.shop = &shop;
    out.dialogue = dialogue.manager;
    out.dialogueWindow = dialogue.window;
    return out;
}

}  // namespace hh
