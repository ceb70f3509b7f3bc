#pragma once
// The accessory shop on a real engine: three items of every kind, their containers and box templates,
// one list manager per kind on its own tab page with buy and owned slots, the buy/sell dialogue, and a
// current character answered on the provider channel, over a real GameKeysAsset.
//
//   testing::TestShop shop;            // an in-memory store; TestShop shop(&sqliteStore) for a file
//   shop.Build();                      // managers wake and build their boxes
//   auto& shoes = shop.kind<ShoeKind>();
//   shop.Open(shoes.BoxAt(1));           // taps the second shoe's box
//   shop.dialogue->BuyAndSellButtonClick();
//
// Item ids differ from their indices (7, 3, 5) so that a mix-up of the two shows; the kind ids are
// those of the content file (hat 1, shoe 2, glove 3, backpack 4, belt 5).

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackDialogueManager.h"
#include "menu/BeltDialogueManager.h"
#include "menu/BuyAndSellDialogueManager.h"
#include "menu/BuyAndSellDialogueUIManager.h"
#include "menu/GloveDialogueManager.h"
#include "menu/HatDialogueManager.h"
#include "menu/ShoeDialogueManager.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/ChannelProbe.h"

namespace hh::testing {

inline Text& AddText(GameObject& parent, std::string name) {
    GameObject& object =
        parent.scene().CreateGameObjectWith<RectTransform>(std::move(name), &parent.transform());
    return object.AddComponent<Text>();
}

inline Image& AddImage(GameObject& parent, std::string name) {
    GameObject& object =
        parent.scene().CreateGameObjectWith<RectTransform>(std::move(name), &parent.transform());
    return object.AddComponent<Image>();
}

// What the tests need to know of each kind's named fields.
template <class Kind>
struct ShopKindFacts;

template <>
struct ShopKindFacts<HatKind> {
    using Manager = HatDialogueManager;
    static constexpr const char* kName = "Hat";
    static constexpr int32_t kTypeId = 1;
    static constexpr auto kDialogueSort = &BuyAndSellDialogueManager::sortHatBuyAndSellBoxesEvent;
    static void WireBox(HatBoxUIInfo& b, GameObject& root, DelegateEventIntegerAndObjectAsset& open,
                        HatsContainer& c) {
        b.StaminaText = &AddText(root, "StaminaText");
        b.openBuyAndSellDialogueParentEvent = &open;
        b.hatContainer = &c;
    }
    static std::vector<std::string> BonusLines(const HatBoxUIInfo& b) { return {b.StaminaText->text}; }
    static void Select(HatBoxUIInfo& b, bool value) { b.SelectHat(value); }
    static void SetContainer(HatDialogueManager& m, HatsContainer& c) { m.hatsContainer = &c; }
    static void SetSortEvent(HatDialogueManager& m, DelegateEventAsset& e) {
        m.sortHatBuyAndSellBoxesEvent = &e;
    }
    static std::vector<Ref<HatBoxUIInfo>>& All(HatDialogueManager& m) { return m.hatBoxUIInfoList; }
    static std::vector<Ref<HatBoxUIInfo>>& Buy(HatDialogueManager& m) { return m.hatBuyBoxUIInfoList; }
    static std::vector<Ref<HatBoxUIInfo>>& Sell(HatDialogueManager& m) { return m.hatSpellBoxUIInfoList; }
    static void Build(HatDialogueManager& m) { m.createShoesBox(); }
    // A plain bonus for item `i`: 10, 20, 30.
    static void SetBonus(HatStatsAsset& s, int i) { s.Stamina = 10.0f * static_cast<float>(i + 1); }
};

template <>
struct ShopKindFacts<ShoeKind> {
    using Manager = ShoeDialogueManager;
    static constexpr const char* kName = "Shoe";
    static constexpr int32_t kTypeId = 2;
    static constexpr auto kDialogueSort = &BuyAndSellDialogueManager::sortBuyAndSellBoxesEvent;
    static void WireBox(ShoeBoxUIInfo& b, GameObject& root, DelegateEventIntegerAndObjectAsset& open,
                        ShoesContainer& c) {
        b.SpeedText = &AddText(root, "SpeedText");
        b.openBuyAndSellDialogueParentEvent = &open;
        b.shoesContainer = &c;
    }
    static std::vector<std::string> BonusLines(const ShoeBoxUIInfo& b) { return {b.SpeedText->text}; }
    static void Select(ShoeBoxUIInfo& b, bool value) { b.SelectShoe(value); }
    static void SetContainer(ShoeDialogueManager& m, ShoesContainer& c) { m.shoesContainer = &c; }
    static void SetSortEvent(ShoeDialogueManager& m, DelegateEventAsset& e) {
        m.sortBuyAndSellBoxesEvent = &e;
    }
    static std::vector<Ref<ShoeBoxUIInfo>>& All(ShoeDialogueManager& m) { return m.shoeBoxUIInfoList; }
    static std::vector<Ref<ShoeBoxUIInfo>>& Buy(ShoeDialogueManager& m) { return m.shoeBuyBoxUIInfoList; }
    static std::vector<Ref<ShoeBoxUIInfo>>& Sell(ShoeDialogueManager& m) { return m.shoeSpellBoxUIInfoList; }
    static void Build(ShoeDialogueManager& m) { m.createShoesBox(); }
    static void SetBonus(ShoeStatsAsset& s, int i) { s.Speed = 1.0f + static_cast<float>(i); }
};

template <>
struct ShopKindFacts<GloveKind> {
    using Manager = GloveDialogueManager;
    static constexpr const char* kName = "Glove";
    static constexpr int32_t kTypeId = 3;
    static constexpr auto kDialogueSort = &BuyAndSellDialogueManager::sortGloveBuyAndSellBoxesEvent;
    static void WireBox(GloveBoxUIInfo& b, GameObject& root, DelegateEventIntegerAndObjectAsset& open,
                        GloveContainer& c) {
        b.MudText = &AddText(root, "MudText");
        // Its own field name; wired to the channel the dialogue listens to.
        b.openGloveBuyAndSellDialogueParentEvent = &open;
        b.gloveContainer = &c;
    }
    static std::vector<std::string> BonusLines(const GloveBoxUIInfo& b) { return {b.MudText->text}; }
    static void Select(GloveBoxUIInfo& b, bool value) { b.SelectGlove(value); }
    static void SetContainer(GloveDialogueManager& m, GloveContainer& c) { m.gloveContainer = &c; }
    static void SetSortEvent(GloveDialogueManager& m, DelegateEventAsset& e) {
        m.sortGloveBuyAndSellBoxesEvent = &e;
    }
    static std::vector<Ref<GloveBoxUIInfo>>& All(GloveDialogueManager& m) { return m.gloveBoxUIInfoList; }
    static std::vector<Ref<GloveBoxUIInfo>>& Buy(GloveDialogueManager& m) { return m.gloveBuyBoxUIInfoList; }
    static std::vector<Ref<GloveBoxUIInfo>>& Sell(GloveDialogueManager& m) {
        return m.gloveSpellBoxUIInfoList;
    }
    static void Build(GloveDialogueManager& m) { m.createShoesBox(); }
    static void SetBonus(GloveStatsAsset& s, int i) { s.MudSpeed = 0.5f * static_cast<float>(i + 1); }
};

template <>
struct ShopKindFacts<BackpackKind> {
    using Manager = BackpackDialogueManager;
    static constexpr const char* kName = "Backpack";
    static constexpr int32_t kTypeId = 4;
    static constexpr auto kDialogueSort = &BuyAndSellDialogueManager::sortBackPackBuyAndSellBoxesEvent;
    static void WireBox(BackpackBoxUIInfo& b, GameObject& root, DelegateEventIntegerAndObjectAsset& open,
                        BackpacksContainer& c) {
        b.StrengthOfHoldingCoinsText = &AddText(root, "StrengthOfHoldingCoinsText");
        b.openBuyAndSellDialogueParentEvent = &open;
        b.backpackContainer = &c;
    }
    static std::vector<std::string> BonusLines(const BackpackBoxUIInfo& b) {
        return {b.StrengthOfHoldingCoinsText->text};
    }
    static void Select(BackpackBoxUIInfo& b, bool value) { b.SelectBackPack(value); }
    static void SetContainer(BackpackDialogueManager& m, BackpacksContainer& c) { m.backpackContainer = &c; }
    static void SetSortEvent(BackpackDialogueManager& m, DelegateEventAsset& e) {
        m.sortBackPackBuyAndSellBoxesEvent = &e;
    }
    static std::vector<Ref<BackpackBoxUIInfo>>& All(BackpackDialogueManager& m) {
        return m.backpackBoxUIInfoList;
    }
    static std::vector<Ref<BackpackBoxUIInfo>>& Buy(BackpackDialogueManager& m) {
        return m.backpackBuyBoxUIInfoList;
    }
    static std::vector<Ref<BackpackBoxUIInfo>>& Sell(BackpackDialogueManager& m) {
        return m.backpackSpellBoxUIInfoList;
    }
    static void Build(BackpackDialogueManager& m) { m.createBackpackBox(); }
    static void SetBonus(BackpackStatsAsset& s, int i) { s.StrengthOfHoldingCoins = 5 * (i + 1); }
};

template <>
struct ShopKindFacts<BeltKind> {
    using Manager = BeltDialogueManager;
    static constexpr const char* kName = "Belt";
    static constexpr int32_t kTypeId = 5;
    static constexpr auto kDialogueSort = &BuyAndSellDialogueManager::sortBeltBuyAndSellBoxesEvent;
    static void WireBox(BeltBoxUIInfo& b, GameObject& root, DelegateEventIntegerAndObjectAsset& open,
                        BeltContainer& c) {
        b.boastBottlesText = &AddText(root, "boastBottlesText");
        b.staminaBottlesText = &AddText(root, "staminaBottlesText");
        b.openBuyAndSellDialogueParentEvent = &open;
        b.beltContainer = &c;
    }
    static std::vector<std::string> BonusLines(const BeltBoxUIInfo& b) {
        return {b.boastBottlesText->text, b.staminaBottlesText->text};
    }
    static void Select(BeltBoxUIInfo& b, bool value) { b.SelectBelt(value); }
    static void SetContainer(BeltDialogueManager& m, BeltContainer& c) { m.beltContainer = &c; }
    static void SetSortEvent(BeltDialogueManager& m, DelegateEventAsset& e) {
        m.sortBeltBuyAndSellBoxesEvent = &e;
    }
    static std::vector<Ref<BeltBoxUIInfo>>& All(BeltDialogueManager& m) { return m.beltBoxUIInfoList; }
    static std::vector<Ref<BeltBoxUIInfo>>& Buy(BeltDialogueManager& m) { return m.beltBuyBoxUIInfoList; }
    static std::vector<Ref<BeltBoxUIInfo>>& Sell(BeltDialogueManager& m) { return m.beltSpellBoxUIInfoList; }
    static void Build(BeltDialogueManager& m) { m.createBackpackBox(); }
    static void SetBonus(BeltStatsAsset& s, int i) {
        s.totalStaminaBottles = i + 1;
        s.totalBoastBottles = i;
    }
};

// Records the main menu's redraw requests (a character pointer is no text for the probes' log).
struct PanelRecorder : Component {
    DelegateWithPlayerCredentialsAsset* channel = nullptr;
    std::vector<std::string>* log = nullptr;
    std::vector<PlayerCredentialsAsset*> shown;
    void Show(PlayerCredentialsAsset* p) {
        shown.push_back(p);
        if (log != nullptr) log->push_back("Panel");
    }
    void OnDestroy() override {
        if (channel != nullptr) channel->Unsubscribe(this, &PanelRecorder::Show);
    }
};

// Records the open requests of the shop boxes.
struct OpenRecorder : Component {
    DelegateEventIntegerAndObjectAsset* channel = nullptr;
    std::vector<std::pair<int32_t, GameObject*>> calls;
    void On(int32_t id, GameObject* object) { calls.emplace_back(id, object); }
    void OnDestroy() override {
        if (channel != nullptr) channel->Unsubscribe(this, &OpenRecorder::On);
    }
};

// One kind's content and its list on the shop's scene.
template <class Kind>
struct TestShopKind {
    using Facts = ShopKindFacts<Kind>;
    using Stats = typename Kind::Stats;
    using Container = typename Kind::Container;
    using Box = typename Kind::Box;
    using Manager = typename Facts::Manager;
    static constexpr size_t kItems = 3;
    static constexpr std::array<int32_t, kItems> kIds{7, 3, 5};

    TestShopKind() {
        type.Id = Facts::kTypeId;
        container.Type = &type;
        for (size_t i = 0; i < kItems; ++i) {
            ids[i].Id = kIds[i];
            items[i].*Kind::kIdentity = &ids[i];
            items[i].price = 100.0f * static_cast<float>(i + 1);
            Facts::SetBonus(items[i], static_cast<int>(i));
            sprites[i] = Sprite{std::string(Facts::kName) + std::to_string(i), {90.0f, 90.0f}};
            items[i].*Kind::kSprite = &sprites[i];
            (container.*Kind::kItems).push_back(&items[i]);
        }
        boxTemplate.name = std::string(Facts::kName) + "Box";
        container.*Kind::kBoxTemplate = &boxTemplate;
    }

    [[nodiscard]] int32_t Id(size_t i) const { return kIds[i]; }
    [[nodiscard]] Box* BoxAt(size_t i) const {
        auto& all = Facts::All(*manager);
        return i < all.size() ? all[i].get() : nullptr;
    }
    [[nodiscard]] bool Owned(size_t i) const { return (keys->*Kind::kGetUnlock)(kIds[i]); }
    void SetOwned(size_t i, bool owned) { (keys->*Kind::kSetUnlock)(kIds[i], owned ? 1 : 0); }
    [[nodiscard]] int32_t Selected() const { return (keys->*Kind::kGetSelected)(); }
    // The boxes of the items placed on a page, as item indices.
    [[nodiscard]] std::vector<size_t> Indices(const std::vector<Ref<typename Kind::Box>>& page) const {
        std::vector<size_t> out;
        for (const auto& box : page) {
            for (size_t i = 0; i < kItems; ++i) {
                if (box.get() == BoxAt(i)) out.push_back(i);
            }
        }
        return out;
    }
    [[nodiscard]] std::vector<size_t> BuyPage() const { return Indices(Facts::Buy(*manager)); }
    [[nodiscard]] std::vector<size_t> OwnedPage() const { return Indices(Facts::Sell(*manager)); }
    void Sort() { sortEvent.Raise(); }

    UniqueIdentityAsset type;
    std::array<UniqueIdentityAsset, kItems> ids;
    std::array<Stats, kItems> items;
    std::array<Sprite, kItems> sprites;
    Container container;
    Prefab boxTemplate;
    DelegateEventAsset sortEvent;
    GameKeysAsset* keys = nullptr;

    // Set by TestShop::Build.
    GameObject* tab = nullptr;  // the tab's page, holding the manager
    Manager* manager = nullptr;
    GameObject* buyPage = nullptr;
    GameObject* ownedPage = nullptr;
    std::vector<GameObject*> buySlots;
    std::vector<GameObject*> ownedSlots;
    Image* buyButton = nullptr;
    Image* ownedButton = nullptr;
};

class TestShop {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestShop(PreferenceStore* store = nullptr) {
        keys.SetStore(store != nullptr ? store : &memory);
        all.hatsContainer = &hats.container;
        all.shoesContainer = &shoes.container;
        all.gloveContainer = &gloves.container;
        all.backpacksContainer = &backpacks.container;
        all.beltContainer = &belts.container;
        character.container = &all;
        character.GameKeys = &keys;
        character.CharacterBodyResetEvent = &bodyReset;
        sounds.ClickSound = &click;
        sounds.BuySound = &buy;
        sounds.SellSound = &sell;
        ForEachKind([&](auto& k) {
            k.keys = &keys;
            k.boxTemplate.build = [this, &k](GameObject& root) { BuildBox(k, root); };
        });
    }

    // Calls f on each kind's part, in the order hat, shoe, glove, backpack, belt.
    template <class F>
    void ForEachKind(F&& f) {
        f(hats);
        f(shoes);
        f(gloves);
        f(backpacks);
        f(belts);
    }

    template <class Kind>
    TestShopKind<Kind>& kind() {
        if constexpr (std::is_same_v<Kind, HatKind>) return hats;
        if constexpr (std::is_same_v<Kind, ShoeKind>) return shoes;
        if constexpr (std::is_same_v<Kind, GloveKind>) return gloves;
        if constexpr (std::is_same_v<Kind, BackpackKind>) return backpacks;
        if constexpr (std::is_same_v<Kind, BeltKind>) return belts;
    }

    // The shop window with the five tab pages (shown when `tabsShown`, so that their lists build at
    // once), `buySlots` and `ownedSlots` slots per page, and the dialogue.
    void Build(size_t buySlots = 3, size_t ownedSlots = 3, bool tabsShown = true) {
        scene.BeginBatch();
        window = &scene.CreateGameObjectWith<RectTransform>("ShopDialogue");
        shopUI = &window->AddComponent<ShopUIManager>();
        shopUI->ShopDialogue = *window;
        BuildTab(hats, shopUI->HatShopButtonCredentials, buySlots, ownedSlots, tabsShown);
        BuildTab(shoes, shopUI->ShoeShopButtonCredentials, buySlots, ownedSlots, tabsShown);
        BuildTab(gloves, shopUI->GloveShopButtonCredentials, buySlots, ownedSlots, tabsShown);
        BuildTab(backpacks, shopUI->BackpackShopButtonCredentials, buySlots, ownedSlots, tabsShown);
        BuildTab(belts, shopUI->BeltShopButtonCredentials, buySlots, ownedSlots, tabsShown);

        GameObject& dialogueRoot = scene.CreateGameObjectWith<RectTransform>("BuyAndSellDialogue");
        dialogueWindow = &dialogueRoot.CreateChild("Window");
        dialogueUI = &dialogueRoot.AddComponent<BuyAndSellDialogueUIManager>();
        dialogueUI->HeaderText = &AddText(*dialogueWindow, "HeaderText");
        dialogueUI->StatsText = &AddText(*dialogueWindow, "StatsText");
        dialogueUI->BuyAndSellButtonText = &AddText(*dialogueWindow, "BuyAndSellButtonText");
        dialogueUI->PriceText = &AddText(*dialogueWindow, "PriceText");
        dialogueUI->itemImage = &AddImage(*dialogueWindow, "ItemImage");
        equipButton = &dialogueWindow->CreateChild("EquipButton");

        auto& d = dialogueRoot.AddComponent<BuyAndSellDialogueManager>();
        d.openBuyAndSellDialogueParentEvent = &open;
        d.dialogue = *dialogueWindow;
        d.container = &all;
        d.buyAndSellDialogueUIManager = dialogueUI;
        d.gameKeys = &keys;
        d.sortBuyAndSellBoxesEvent = &shoes.sortEvent;
        d.sortHatBuyAndSellBoxesEvent = &hats.sortEvent;
        d.sortGloveBuyAndSellBoxesEvent = &gloves.sortEvent;
        d.sortBackPackBuyAndSellBoxesEvent = &backpacks.sortEvent;
        d.sortBeltBuyAndSellBoxesEvent = &belts.sortEvent;
        d.EquipButton = *equipButton;
        d.CallToUpdateCoinsEvent = &coins;
        d.UpdatePlayerCredentialsTransitionHappenEvent = &transition;
        d.CustomAnalyticsEvent = &analytics;
        d.SoundData = &sounds;
        d.AS = &dialogueRoot.AddComponent<AudioSource>();
        dialogue = &d;
        dialogueWindow->SetActive(false);
        scene.EndBatch();

        currentProbe = &AnswerTo(scene, current, &character, "Current");
        panel = &scene.CreateGameObject("Panel").AddComponent<PanelRecorder>();
        panel->channel = &update;
        panel->log = &log;
        update.Subscribe(panel, &PanelRecorder::Show);
        body = &ListenTo(scene, bodyReset, "Body", &log);
        ListenTo(scene, coins, "Coins", &log);
        ListenTo(scene, analytics, "Analytics", &log);
        ListenTo(scene, transition, "Transition", &log);
        ForEachKind([&](auto& k) {
            using K = std::remove_reference_t<decltype(k)>;
            ListenTo(scene, k.sortEvent, std::string("Sort") + K::Facts::kName, &log);
        });
    }

    // Taps a box: its own BtnClick raises the open request.
    template <class BoxT>
    void Open(BoxT* box) {
        ASSERT_NE(box, nullptr);
        box->BtnClick();
    }

    void SetCoins(const std::string& coinsText) { keys.SetCoins(coinsText); }
    [[nodiscard]] std::string Coins() const { return keys.GetCoins(); }
    [[nodiscard]] uint64_t Cues() const { return dialogue->AS->playCount(); }
    [[nodiscard]] const AudioClip* LastCue() const { return dialogue->AS->clip; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    MemoryPreferenceStore memory;
    GameKeysAsset keys;
    TestShopKind<HatKind> hats;
    TestShopKind<ShoeKind> shoes;
    TestShopKind<GloveKind> gloves;
    TestShopKind<BackpackKind> backpacks;
    TestShopKind<BeltKind> belts;
    ContainerAsset all;
    PlayerCredentialsAsset character;
    AudioClip click{"click", 0.1f};
    AudioClip buy{"buy", 0.1f};
    AudioClip sell{"sell", 0.1f};
    SoundDataAsset sounds;
    Sprite tabOn{"TabOn", {200.0f, 120.0f}};
    Sprite tabOff{"TabOff", {180.0f, 100.0f}};
    Sprite pageOn{"PageOn", {300.0f, 90.0f}};
    Sprite pageOff{"PageOff", {280.0f, 80.0f}};

    DelegateEventIntegerAndObjectAsset open;
    DelegateReturnPlayerCredentialsAsset current;
    DelegateWithPlayerCredentialsAsset update;
    DelegateEventAsset bodyReset;
    DelegateWithFloatAndBoolAsset coins;
    DelegateEventAsset transition;
    DelegateWithStringAsset analytics;
    std::vector<std::string> log;

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("MainMenu");
    GameObject* window = nullptr;
    ShopUIManager* shopUI = nullptr;
    GameObject* dialogueWindow = nullptr;
    GameObject* equipButton = nullptr;
    BuyAndSellDialogueUIManager* dialogueUI = nullptr;
    BuyAndSellDialogueManager* dialogue = nullptr;
    AnswerProbe<DelegateReturnPlayerCredentialsAsset, PlayerCredentialsAsset*>* currentProbe = nullptr;
    PanelRecorder* panel = nullptr;
    ChannelProbe<DelegateEventAsset>* body = nullptr;

  private:
    template <class Kind>
    void BuildBox(TestShopKind<Kind>& k, GameObject& root) {
        auto& box = root.AddComponent<typename Kind::Box>();
        ShopKindFacts<Kind>::WireBox(box, root, open, k.container);
        box.PriceText = &AddText(root, "PriceText");
        box.ItemImage = &AddImage(root, "ItemImage");
        box.GetCurrentPlayerCredentialsEvent = &current;
        box.updatePlayerCredentials_UI_Event = &update;
        box.gameKeys = &keys;
    }

    template <class Kind>
    void BuildTab(TestShopKind<Kind>& k, ShopUIManager::shopButtonsCredentials& record, size_t buySlots,
                  size_t ownedSlots, bool shown) {
        using Facts = ShopKindFacts<Kind>;
        const std::string name = Facts::kName;
        record.btnImage = &AddImage(*window, name + "Tab");
        record.btnSelectedSprite = &tabOn;
        record.btnUnselectedSprite = &tabOff;
        GameObject& page = scene.CreateGameObjectWith<RectTransform>(name + "Page", &window->transform());
        record.Dialogue = page;
        k.tab = &page;

        auto& m = page.AddComponent<typename Facts::Manager>();
        k.buyButton = &AddImage(page, "BuyButton");
        k.ownedButton = &AddImage(page, "OwnedButton");
        m.BuyButtonImage = k.buyButton;
        m.OwnedButtonImage = k.ownedButton;
        m.BuyButtonImageSelectedSprite = &pageOn;
        m.BuyButtonImageUnSelectedSprite = &pageOff;
        m.OwnedButtonImageSelectedSprite = &pageOn;
        m.OwnedButtonImageUnSelectedSprite = &pageOff;
        k.buyPage = &scene.CreateGameObjectWith<RectTransform>("BuyScroll", &page.transform());
        k.ownedPage = &scene.CreateGameObjectWith<RectTransform>("SellScroll", &page.transform());
        for (size_t i = 0; i < buySlots; ++i) {
            GameObject& slot = scene.CreateGameObjectWith<RectTransform>("BuySlot" + std::to_string(i),
                                                                         &k.buyPage->transform());
            slot.transform().SetLocalPosition({0.0f, -200.0f * static_cast<float>(i), 0.0f});
            k.buySlots.push_back(&slot);
            m.BuyPositions.emplace_back(slot);
        }
        for (size_t i = 0; i < ownedSlots; ++i) {
            GameObject& slot = scene.CreateGameObjectWith<RectTransform>("SellSlot" + std::to_string(i),
                                                                         &k.ownedPage->transform());
            slot.transform().SetLocalPosition({0.0f, -200.0f * static_cast<float>(i), 0.0f});
            k.ownedSlots.push_back(&slot);
            m.SellPositions.emplace_back(slot);
        }
        m.gameKeysAsset = &keys;
        m.BuyScrollParent = *k.buyPage;
        m.SellScrollParent = *k.ownedPage;
        Facts::SetContainer(m, k.container);
        Facts::SetSortEvent(m, k.sortEvent);
        k.manager = &m;
        page.SetActive(shown);
    }
};

}  // namespace hh::testing
