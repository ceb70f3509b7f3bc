#pragma once
// The accessory shop on a real engine: three items of every kind, their containers and box templates,
// one list manager per kind on its own tab page with buy and owned slots, the buy/sell dialogue, and a
// current character answered on the provider channel, over a real GameKeysAsset.
//
//   testing::TestShop shop;            // an in-memory store; TestShop shop(&sqliteStore) for a file
//   shop.Build();                      // managers wake and build their boxes
//   auto& shoes = shop.kind(AccessoryKind::Shoe);  // or shop.shoes
//   shop.Open(shoes.BoxAt(1));           // taps the second shoe's box
//   shop.dialogue->BuyAndSellButtonClick();
//
// Item ids differ from their indices (7, 3, 5) so that a mix-up of the two shows; the kind ids are
// those of the content file (hat 1, shoe 2, glove 3, backpack 4, belt 5).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/BuyAndSellDialogueManager.h"
#include "menu/BuyAndSellDialogueUIManager.h"
#include "menu/ShopTexts.h"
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

// Returns the component instead of the object, so that a caller can create a label and store its
// address in a field in one expression. The scene owns the new object; the reference is good only
// while that object lives.
inline Text& AddText(GameObject& parent, std::string name) {
    GameObject& object =
        parent.scene().CreateGameObjectWith<RectTransform>(std::move(name), &parent.transform());
    return object.AddComponent<Text>();
}

// The image counterpart of AddText, with the same ownership.
inline Image& AddImage(GameObject& parent, std::string name) {
    GameObject& object =
        parent.scene().CreateGameObjectWith<RectTransform>(std::move(name), &parent.transform());
    return object.AddComponent<Image>();
}

// Records the main menu's redraw requests (a character pointer is no text for the probes' log).
struct PanelRecorder : Component {
    // Set by TestShop::Build together with the subscription. While it is null, OnDestroy has
    // nothing to unsubscribe from.
    DelegateWithPlayerCredentialsAsset* channel = nullptr;
    std::vector<std::string>* log = nullptr;
    // One entry per raise in the order of arrival, repeats included, so its size is the number of
    // redraws asked for.
    std::vector<PlayerCredentialsAsset*> shown;
    void Show(PlayerCredentialsAsset* p) {
        shown.push_back(p);
        // Only the bare word goes into the shared log, to place the redraw among the other events;
        // which character was shown is found in `shown`.
        if (log != nullptr) log->push_back("Panel");
    }
    void OnDestroy() override {
        if (channel != nullptr) channel->Unsubscribe(this, &PanelRecorder::Show);
    }
};

// Records the open requests of the shop boxes.
struct OpenRecorder : Component {
    // TestShop::Build does not add this recorder. A test that wants one adds it, subscribes On to
    // the shop's open channel and sets this field, so that OnDestroy can undo the subscription.
    DelegateEventIntegerAndObjectAsset* channel = nullptr;
    // The objects are held by plain pointer, so compare them or look into them only while the
    // boxes still exist.
    std::vector<std::pair<int32_t, GameObject*>> calls;
    void On(int32_t id, GameObject* object) { calls.emplace_back(id, object); }
    void OnDestroy() override {
        if (channel != nullptr) channel->Unsubscribe(this, &OpenRecorder::On);
    }
};

// A plain bonus for item `i` of the kind: hats 10, 20, 30 stamina; shoes 1, 2, 3 speed; gloves 0.5, 1,
// 1.5 mud speed; backpacks 5, 10, 15 capacity; belts i + 1 stamina and i boost bottles.
inline void SetBonus(AccessoryKind kind, AccessoryStatsAsset& s, int i) {
    switch (kind) {
        case AccessoryKind::Hat:
            s.Stamina = 10.0f * static_cast<float>(i + 1);
            break;
        case AccessoryKind::Shoe:
            s.Speed = 1.0f + static_cast<float>(i);
            break;
        case AccessoryKind::Glove:
            s.MudSpeed = 0.5f * static_cast<float>(i + 1);
            break;
        case AccessoryKind::Backpack:
            s.StrengthOfHoldingCoins = 5 * (i + 1);
            break;
        case AccessoryKind::Belt:
            s.totalStaminaBottles = i + 1;
            s.totalBoastBottles = i;
            break;
    }
}

// One kind's content and its list on the shop's scene.
struct TestShopKind {
    // The number of items, not to be confused with Kind::kItems, which is a pointer to the
    // container's item list; the constructor below uses both.
    static constexpr size_t kItems = 3;
    static constexpr std::array<int32_t, kItems> kIds{7, 3, 5};

    // Fills the kind's container in `all` with three items.
    void Init(AccessoryKind k, ContainerAsset& all, GameKeysAsset& store) {
        kind = k;
        keys = &store;
        container = &all[kind];
        type.Id = TypeId();
        container->Type = &type;
        for (size_t i = 0; i < kItems; ++i) {
            ids[i].Id = kIds[i];
            items[i].Identity = &ids[i];
            items[i].price = 100.0f * static_cast<float>(i + 1);
            SetBonus(kind, items[i], static_cast<int>(i));
            sprites[i] = Sprite{Name() + std::to_string(i), {90.0f, 90.0f}};
            items[i].ItemSprite = &sprites[i];
            container->items.push_back(&items[i]);
        }
        boxTemplate.name = Name() + "Box";
        container->boxUIInfoTemplate = &boxTemplate;
    }

    [[nodiscard]] std::string Name() const { return std::string(Info(kind).word); }
    // The kind ids of the content file: hat 1, shoe 2, glove 3, backpack 4, belt 5.
    [[nodiscard]] int32_t TypeId() const { return static_cast<int32_t>(Index(kind)) + 1; }
    [[nodiscard]] int32_t Id(size_t i) const { return kIds[i]; }
    [[nodiscard]] AccessoryBoxUIInfo* BoxAt(size_t i) const {
        return i < manager->boxes.size() ? manager->boxes[i].get() : nullptr;
    }
    [[nodiscard]] bool Owned(size_t i) const { return keys->Owned(kind, kIds[i]); }
    void SetOwned(size_t i, bool owned) { keys->SetOwned(kind, kIds[i], owned ? 1 : 0); }
    [[nodiscard]] int32_t Selected() const { return keys->Worn(kind); }
    // The boxes of the items placed on a page, as item indices.
    [[nodiscard]] std::vector<size_t> Indices(const std::vector<Ref<AccessoryBoxUIInfo>>& page) const {
        std::vector<size_t> out;
        for (const auto& box : page) {
            for (size_t i = 0; i < kItems; ++i) {
                if (box.get() == BoxAt(i)) out.push_back(i);
            }
        }
        return out;
    }
    [[nodiscard]] std::vector<size_t> BuyPage() const { return Indices(manager->buyBoxes); }
    [[nodiscard]] std::vector<size_t> OwnedPage() const { return Indices(manager->sellBoxes); }
    // The bonus lines its box `i` shows.
    [[nodiscard]] std::vector<std::string> BonusLines(size_t i) const {
        std::vector<std::string> out;
        for (const Ref<Text>& text : BoxAt(i)->BonusTexts) out.push_back(text->text);
        return out;
    }
    void Sort() { sortEvent.Raise(); }

    AccessoryKind kind = AccessoryKind::Hat;
    UniqueIdentityAsset type;
    std::array<UniqueIdentityAsset, kItems> ids;
    std::array<AccessoryStatsAsset, kItems> items;
    std::array<Sprite, kItems> sprites;
    AccessoryContainer* container = nullptr;
    Prefab boxTemplate;
    DelegateEventAsset sortEvent;
    // Null until the TestShop constructor sets it; Owned, SetOwned and Selected need it.
    GameKeysAsset* keys = nullptr;

    // Set by TestShop::Build.
    GameObject* tab = nullptr;  // the tab's page, holding the manager
    AccessoryDialogueManager* manager = nullptr;
    GameObject* buyPage = nullptr;
    GameObject* ownedPage = nullptr;
    // In creation order and index for index the same as the manager's BuyPositions, so a test can
    // check that a box landed in slot i.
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
        character.container = &all;
        character.GameKeys = &keys;
        sounds.ClickSound = &click;
        sounds.BuySound = &buy;
        sounds.SellSound = &sell;
        for (AccessoryKind kind : kAccessoryKinds) {
            TestShopKind& k = this->kind(kind);
            k.Init(kind, all, keys);
            k.boxTemplate.build = [this, &k](GameObject& root) { BuildBox(k, root); };
        }
    }

    // Calls f on each kind's part, in shop order: hat, shoe, glove, backpack, belt.
    template <class F>
    void ForEachKind(F&& f) {
        for (TestShopKind& k : kinds_) f(k);
    }

    TestShopKind& kind(AccessoryKind kind) { return kinds_[Index(kind)]; }

    // The shop window with the five tab pages (shown when `tabsShown`, so that their lists build at
    // once), `buySlots` and `ownedSlots` slots per page, and the dialogue.
    void Build(size_t buySlots = 3, size_t ownedSlots = 3, bool tabsShown = true) {
        scene.BeginBatch();
        window = &scene.CreateGameObjectWith<RectTransform>("ShopDialogue");
        shopUI = &window->AddComponent<ShopUIManager>();
        shopUI->ShopDialogue = *window;
        for (TestShopKind& k : kinds_) BuildTab(k, shopUI->Tab(k.kind), buySlots, ownedSlots, tabsShown);

        GameObject& dialogueRoot = scene.CreateGameObjectWith<RectTransform>("BuyAndSellDialogue");
        dialogueWindow = &dialogueRoot.CreateChild("Window");
        dialogueUI = &dialogueRoot.AddComponent<BuyAndSellDialogueUIManager>();
        dialogueUI->HeaderText = &AddText(*dialogueWindow, "HeaderText");
        dialogueUI->StatsText = &AddText(*dialogueWindow, "StatsText");
        dialogueUI->BuyAndSellButtonText = &AddText(*dialogueWindow, "BuyAndSellButtonText");
        dialogueUI->PriceText = &AddText(*dialogueWindow, "PriceText");
        dialogueUI->itemImage = &AddImage(*dialogueWindow, "ItemImage");
        equipButton = &dialogueWindow->CreateChild("EquipButton");

        auto& d = dialogueRoot.AddComponent<BuyAndSellDialogueManager>(BuyAndSellDialogueManager::Links{
            .openBuyAndSellDialogueParentEvent = open,
            .container = all,
            .gameKeys = keys,
            .CallToUpdateCoinsEvent = coins,
            .UpdatePlayerCredentialsTransitionHappenEvent = transition,
            .CustomAnalyticsEvent = analytics,
            .SoundData = sounds,
        });
        d.dialogue = *dialogueWindow;
        d.buyAndSellDialogueUIManager = dialogueUI;
        for (TestShopKind& k : kinds_) d.sortBuyAndSellBoxesEvents[Index(k.kind)] = &k.sortEvent;
        d.EquipButton = *equipButton;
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
        for (TestShopKind& k : kinds_) ListenTo(scene, k.sortEvent, "Sort" + k.Name(), &log);
    }

    // Taps a box: its own BtnClick raises the open request.
    void Open(AccessoryBoxUIInfo* box) {
        ASSERT_NE(box, nullptr);
        box->BtnClick();
    }

    void SetCoins(const std::string& coinsText) { keys.SetCoins(coinsText); }
    [[nodiscard]] std::string Coins() const { return keys.GetCoins(); }
    // Reads the dialogue's source, so it needs Build. Compare the value before and after an action
    // to see whether that action played something.
    [[nodiscard]] uint64_t Cues() const { return dialogue->AS->playCount(); }
    // Compare the address with &click, &buy or &sell to tell which sound it was.
    [[nodiscard]] const AudioClip* LastCue() const { return dialogue->AS->clip; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    MemoryPreferenceStore memory;
    GameKeysAsset keys;
    ContainerAsset all;

  private:
    std::array<TestShopKind, kAccessoryKinds.size()> kinds_;

  public:
    // The kinds by their words.
    TestShopKind& hats = kind(AccessoryKind::Hat);
    TestShopKind& shoes = kind(AccessoryKind::Shoe);
    TestShopKind& gloves = kind(AccessoryKind::Glove);
    TestShopKind& backpacks = kind(AccessoryKind::Backpack);
    TestShopKind& belts = kind(AccessoryKind::Belt);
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
    DelegateEventAsset& bodyReset = character.channels().CharacterBodyResetEvent;
    DelegateWithFloatAndBoolAsset coins;
    DelegateEventAsset transition;
    DelegateWithStringAsset analytics;
    std::vector<std::string> log;

    // Declared after the assets, channels and log, so it is destroyed before them. The scene's
    // objects unsubscribe from the channels as they go, and the channels must still exist then.
    // Keep new channels and assets above this line.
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
    void BuildBox(TestShopKind& k, GameObject& root) {
        auto& box = root.AddComponent<AccessoryBoxUIInfo>(AccessoryBoxUIInfo::Links{
            .openBuyAndSellDialogueParentEvent = open,
            .container = *k.container,
            .GetCurrentPlayerCredentialsEvent = current,
            .updatePlayerCredentials_UI_Event = update,
            .gameKeys = keys,
        });
        box.kind = k.kind;
        for (size_t i = 0; i < ShopTexts::BonusLineCount(k.kind); ++i)
            box.BonusTexts.emplace_back(&AddText(root, "BonusText" + std::to_string(i)));
        box.PriceText = &AddText(root, "PriceText");
        box.ItemImage = &AddImage(root, "ItemImage");
    }

    void BuildTab(TestShopKind& k, ShopUIManager::shopButtonsCredentials& record, size_t buySlots,
                  size_t ownedSlots, bool shown) {
        const std::string name = k.Name();
        record.btnImage = &AddImage(*window, name + "Tab");
        record.btnSelectedSprite = &tabOn;
        record.btnUnselectedSprite = &tabOff;
        GameObject& page = scene.CreateGameObjectWith<RectTransform>(name + "Page", &window->transform());
        record.Dialogue = page;
        k.tab = &page;

        auto& m = page.AddComponent<AccessoryDialogueManager>(AccessoryDialogueManager::Links{
            .container = *k.container,
            .sortBuyAndSellBoxesEvent = k.sortEvent,
            .gameKeysAsset = keys,
        });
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
        m.BuyScrollParent = *k.buyPage;
        m.SellScrollParent = *k.ownedPage;
        m.kind = k.kind;
        k.manager = &m;
        page.SetActive(shown);
    }
};

// The kind a test runs for: its parameter, or the `kind` of a case it takes.
inline AccessoryKind KindOf(AccessoryKind kind) { return kind; }
template <class Case>
AccessoryKind KindOf(const Case& c) {
    return c.kind;
}

// The kind's word, for the names of the tests run once per kind: "Hat", "Shoe" ...
template <class Param = AccessoryKind>
std::string KindName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(Info(KindOf(info.param)).word);
}

// A shop and the part of it of the kind a test runs for, the test's parameter being the kind or a case
// naming it:
//
//   class BoxTest : public testing::ShopKindTest<> {};
//   INSTANTIATE_TEST_SUITE_P(Kinds, BoxTest, ::testing::ValuesIn(kAccessoryKinds), testing::KindName<>);
//   TEST_P(BoxTest, ...) { shop.Build(); k.BoxAt(0)->BtnClick(); }
template <class Param = AccessoryKind>
class ShopKindTest : public ::testing::TestWithParam<Param> {
  protected:
    ShopKindTest() = default;
    // The shop's keys in `store` (a file, say) in place of memory.
    explicit ShopKindTest(PreferenceStore* store) : shop(store) {}

    [[nodiscard]] AccessoryKind kind() const { return KindOf(this->GetParam()); }
    // The id of the item of the kind the shop's character wears.
    [[nodiscard]] int32_t Worn() const { return WornItem(shop.character.playerCredentials, kind()); }

    TestShop shop;
    TestShopKind& k = shop.kind(kind());
};

}  // namespace hh::testing
