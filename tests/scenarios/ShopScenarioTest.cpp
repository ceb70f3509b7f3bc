// The accessory shop in the real gameplay scene over a real SQLite store, pressed through its real
// buttons as a finger (or the keyboard and a pad) would: the SHOP button opens the window over the
// menu; a box opens the dialogue; BUY takes the price, wears the item at once on the menu model and
// moves its box to the owned page; SELL gives the price back and takes the item off the model and out
// of the stats; Esc closes the dialogue, then the shop, and the menu comes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/device/Random.h"
#include "platform/input/FocusNavigator.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "run/CharacterBody.h"
#include "support/ChannelProbe.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kFps = testing::HeadlessGame::kFps;
using Names = std::vector<std::string>;

// The game at the main menu, with what the shop's scenarios look at.
class Launch : public testing::HeadlessGame {
  public:
    explicit Launch(const std::filesystem::path& folder) : HeadlessGame(folder) {
        ToMenu();
        analytics = &testing::ListenTo(scene(), GameChannels::Of(assets).CustomAnalyticsEvent);
    }

    // The custom analytics events sent since the menu came up.
    [[nodiscard]] std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& call : analytics->calls) names.push_back(std::get<0>(call));
        return names;
    }

    PlayerCredentialsAsset& current() {
        return *GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent.Ask();
    }
    // A wallet as earlier runs would have left it, shown as a purchase would.
    void SetWallet(const std::string& coins) {
        keys().SetCoins(coins);
        GameChannels::Of(assets).CallToUpdateCoinsEvent.Raise(0.0f, false);
        Step(2);
    }
    // The shown boxes of one kind, in the order they were built (their items' order).
    [[nodiscard]] std::vector<AccessoryBoxUIInfo*> ShownBoxes(AccessoryKind kind) {
        std::vector<AccessoryBoxUIInfo*> out;
        for (AccessoryBoxUIInfo* box : scene().FindObjectsOfType<AccessoryBoxUIInfo>()) {
            if (box->kind == kind) out.push_back(box);
        }
        return out;
    }
    using HeadlessGame::Tap;
    // Taps `object` where it is drawn; false when it is not on screen.
    bool Tap(GameObject* object) {
        if (object == nullptr) return false;
        UiLayout layout;
        layout.Build(scene(), input->ui().screenSize);
        for (const UiElement& e : layout.elements()) {
            if (&e.graphic->gameObject() != object) continue;
            script->Tap({e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2});
            Step(2);
            return true;
        }
        return false;
    }
    void Key(hh::Key key) { PressKey(key); }
    void Pad(PadButton button) { PressPad(button); }
    // A box's mark or price line as the player reads it.
    [[nodiscard]] static std::string Label(const Component& box) {
        for (const char* line : {"OwnedMark/MarkText", "PriceLine/PriceText"}) {
            const Transform* t = box.transform().Find(line);
            if (t != nullptr && t->gameObject().activeInHierarchy())
                return t->gameObject().GetComponent<hh::Text>()->text;
        }
        return "<none>";
    }
    // What the menu model shows on an anchor: the names of its active models.
    [[nodiscard]] Names Worn(Ref<GameObject> CharacterBody::*anchor) {
        Names out;
        GameObject* model = FindActive("MainMenuPlayerFbxObject");
        if (model == nullptr) return {"<no model>"};
        for (const Transform* child :
             (model->GetComponent<CharacterBody>()->*anchor)->transform().children()) {
            if (child->gameObject().activeSelf()) out.push_back(child->gameObject().name);
        }
        return out;
    }

    testing::ProbeOf<DelegateWithStringAsset>* analytics = nullptr;
};

class ShopScenario : public ::testing::Test {
  protected:
    void SetUp() override { Random::Shared().Seed(7); }

    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
};

// The hat boxes in the order of their items in the container, whether shown or not.
std::vector<AccessoryBoxUIInfo*> HatBoxes(Launch& game) {
    const auto& hats = game.assets.single<ContainerAsset>()[AccessoryKind::Hat].items;
    std::vector<AccessoryBoxUIInfo*> out(hats.size(), nullptr);
    for (AccessoryBoxUIInfo* box : game.scene().FindObjectsOfType<AccessoryBoxUIInfo>(true)) {
        for (size_t i = 0; i < hats.size(); ++i) {
            if (box->item == hats[i]) out[i] = box;
        }
    }
    return out;
}

// Where a box is placed: "Buy 0" for the first slot of the buy page, "-" when hidden.
std::string Place(const Component& box) {
    if (!box.gameObject().activeInHierarchy() && !box.gameObject().activeSelf()) return "-";
    const Transform* slot = box.transform().parent();
    if (slot == nullptr || slot->parent() == nullptr) return "?";
    const std::string page = slot->parent()->gameObject().name == "BuyScroll" ? "Buy " : "Owned ";
    return page + slot->gameObject().name.substr(4);  // "Slot2" -> "2"
}

TEST_F(ShopScenario, BuyingWearsTheItemAtOnceAndSellingGivesThePriceBackAndTakesItOff) {
    Launch game(folder.Path());
    game.SetWallet("500");
    PlayerCredentialsAsset& character = game.current();
    const float baseStamina = character.playerCredentials.TotalStamina;

    ASSERT_TRUE(game.Tap("ShopButton"));
    ASSERT_NE(game.FindActive("ShopDialogue"), nullptr);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr) << "the menu makes way for the shop";
    ASSERT_NE(game.FindActive("HatPage"), nullptr) << "the shop opens on the hats";
    std::vector<AccessoryBoxUIInfo*> hats = HatBoxes(game);
    ASSERT_EQ(hats.size(), 4u);
    for (AccessoryBoxUIInfo* box : hats) ASSERT_NE(box, nullptr);
    EXPECT_EQ(hats[1]->BonusTexts.at(0)->text, "STAMINA BOOST : 10");
    EXPECT_EQ(Launch::Label(*hats[1]), "PRICE : 120");

    // The second of the four hats (120 coins, stamina +10).
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    ASSERT_NE(game.FindActive("BuyAndSellDialogue"), nullptr);
    EXPECT_EQ(game.Text("HeaderText"), "HAT");
    EXPECT_EQ(game.Text("StatsText"), "STAMINA :10");
    EXPECT_EQ(game.Text("PriceText"), "$ 120");
    EXPECT_EQ(game.FindActive("EquipButton"), nullptr) << "not owned: nothing to equip";
    ASSERT_TRUE(game.Tap(&hats[2]->gameObject()));
    EXPECT_EQ(game.Text("PriceText"), "$ 120") << "the dialogue covers the boxes";
    const Transform& buyLabel = *game.FindActive("BuyAndSellButton")->transform().Find("Label");
    EXPECT_EQ(buyLabel.gameObject().GetComponent<hh::Text>()->text, "BUY");

    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("BuyAndSellDialogue"), nullptr) << "closed after the purchase";
    EXPECT_EQ(game.store->GetString("Coins", ""), "380") << "stored at once";
    EXPECT_EQ(game.keys().Worn(AccessoryKind::Hat), 2) << "worn at once";
    EXPECT_EQ(game.Worn(&CharacterBody::HatPosition), Names{"TopHat"}) << "on the menu model";
    EXPECT_EQ(character.playerCredentials.TotalStamina, baseStamina + 10.0f) << "in the stats";
    game.Step(kFps);
    EXPECT_EQ(game.Text("CoinText"), "380");

    // The sort: the buy page keeps the others in container order, packed; the owned page has it.
    std::vector<std::string> places;
    for (AccessoryBoxUIInfo* box : hats) places.push_back(Place(*box));
    EXPECT_EQ(places, (std::vector<std::string>{"Buy 0", "Owned 0", "Buy 1", "Buy 2"}));
    EXPECT_EQ(hats[1]->gameObject().activeInHierarchy(), false) << "the owned page is not on show";
    ASSERT_TRUE(game.Tap(game.FindActive("HatPage")->transform().Find("OwnedPageButton")->gameObject().name));
    ASSERT_TRUE(hats[1]->gameObject().activeInHierarchy());
    EXPECT_EQ(Launch::Label(*hats[1]), "EQUIPPED");

    // Sold back: the full price returns, and the hat leaves the model and the stats.
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    EXPECT_NE(game.FindActive("EquipButton"), nullptr);
    EXPECT_EQ(buyLabel.gameObject().GetComponent<hh::Text>()->text, "SELL");
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    EXPECT_EQ(game.store->GetString("Coins", ""), "500") << "buy then sell returns the wallet";
    EXPECT_EQ(game.keys().Worn(AccessoryKind::Hat), -1) << "a sold hat is worn no more";
    EXPECT_EQ(game.Worn(&CharacterBody::HatPosition), Names{}) << "gone from the menu model";
    EXPECT_EQ(character.playerCredentials.TotalStamina, baseStamina) << "and from the stats";
    places.clear();
    for (AccessoryBoxUIInfo* box : hats) places.push_back(Place(*box));
    EXPECT_EQ(places, (std::vector<std::string>{"Buy 0", "Buy 1", "Buy 2", "Buy 3"}));

    EXPECT_EQ(game.Events(), (std::vector<std::string>{"Buy_Hat_Id_2", "Sell_Hat_Id_2"}));

    // Closing brings the menu back.
    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("ShopDialogue"), nullptr);
    EXPECT_NE(game.FindActive("MainMenuDialogue"), nullptr);
    EXPECT_NE(game.FindActive("PlayButton"), nullptr);
}

TEST_F(ShopScenario, TheOwnedPageMarksTheWornItemAndSellingAnotherLeavesItOn) {
    Launch game(folder.Path());
    game.SetWallet("200");
    ASSERT_TRUE(game.Tap("ShopButton"));
    std::vector<AccessoryBoxUIInfo*> hats = HatBoxes(game);
    for (AccessoryBoxUIInfo* hat : {hats[1], hats[0]}) {  // the top hat, then the cap: the cap is worn
        ASSERT_TRUE(game.Tap(&hat->gameObject()));
        ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    }
    ASSERT_EQ(game.keys().GetCoins(), "40");
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    EXPECT_EQ(Place(*hats[0]), "Owned 0");
    EXPECT_EQ(Place(*hats[1]), "Owned 1");
    EXPECT_EQ(Launch::Label(*hats[0]), "EQUIPPED");
    EXPECT_EQ(Launch::Label(*hats[1]), "OWNED");

    // Selling the top hat takes nothing off: the cap stays worn, on the model too.
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    EXPECT_EQ(game.keys().GetCoins(), "160");
    EXPECT_EQ(game.keys().Worn(AccessoryKind::Hat), 1);
    EXPECT_EQ(game.Worn(&CharacterBody::HatPosition), Names{"Cap"});
    EXPECT_EQ(Launch::Label(*hats[0]), "EQUIPPED");

    // Equipping an owned item from its dialogue: the mark follows.
    ASSERT_TRUE(game.Tap("BuyPageButton"));
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));  // bought again, and worn
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    EXPECT_EQ(Launch::Label(*hats[0]), "OWNED");
    ASSERT_TRUE(game.Tap(&hats[0]->gameObject()));
    ASSERT_TRUE(game.Tap("EquipButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("BuyAndSellDialogue"), nullptr);
    EXPECT_EQ(Launch::Label(*hats[0]), "EQUIPPED");
    EXPECT_EQ(Launch::Label(*hats[1]), "OWNED");
    EXPECT_EQ(game.Worn(&CharacterBody::HatPosition), Names{"Cap"});

    // The worn item's dialogue says it is worn, and its equip button takes no press; another's offers it.
    ASSERT_TRUE(game.Tap(&hats[0]->gameObject()));
    GameObject* equip = game.FindActive("EquipButton");
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->GetComponent<Button>()->interactable);
    EXPECT_EQ(equip->GetComponentInChildren<hh::Text>()->text, "WORN");
    ASSERT_TRUE(game.Tap("DialogueCloseButton"));
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    equip = game.FindActive("EquipButton");
    ASSERT_NE(equip, nullptr);
    EXPECT_TRUE(equip->GetComponent<Button>()->interactable);
    EXPECT_EQ(equip->GetComponentInChildren<hh::Text>()->text, "EQUIP");
}

TEST_F(ShopScenario, AnotherCharactersPurchaseIsWornByTheMenuModelToo) {
    Launch game(folder.Path());
    game.SetWallet("1000");
    ASSERT_TRUE(game.Tap("NextButton"));
    ASSERT_NE(&game.current(), game.assets.single<PlayersContainerAsset>().players.front());
    ASSERT_TRUE(game.Tap("ShopButton"));
    ASSERT_TRUE(game.Tap("ShoeTab"));
    ASSERT_NE(game.FindActive("ShoePage"), nullptr);
    EXPECT_EQ(game.FindActive("HatPage"), nullptr) << "one tab's page at a time";

    std::vector<AccessoryBoxUIInfo*> shown = game.ShownBoxes(AccessoryKind::Shoe);
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_TRUE(game.Tap(&shown[0]->gameObject()));  // the first pair, 40 coins
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    EXPECT_EQ(game.keys().GetCoins(), "960");
    EXPECT_EQ(game.Worn(&CharacterBody::RightShoePosition), Names{"Sneaker (Right)"});
    EXPECT_EQ(game.Worn(&CharacterBody::LeftShoePosition), Names{"Sneaker (Left)"});

    // A belt gives the run its bottle buttons whoever bought it.
    ASSERT_TRUE(game.Tap("BeltTab"));
    std::vector<AccessoryBoxUIInfo*> belts = game.ShownBoxes(AccessoryKind::Belt);
    ASSERT_EQ(belts.size(), 4u);
    ASSERT_TRUE(game.Tap(&belts[1]->gameObject()));
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    EXPECT_EQ(game.Worn(&CharacterBody::BeltPosition), Names{"Utility"});
    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Settle();                            // panels come and go with their motion
    ASSERT_TRUE(game.Tap("PreviousButton"));  // the first character, owned, plays
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(kFps);
    EXPECT_NE(game.FindActive("DrinkStaminaBottle"), nullptr);
}

TEST_F(ShopScenario, KeysAndThePadChooseAndPressAndEscClosesTheDialogueThenTheShop) {
    Launch game(folder.Path());
    game.SetWallet("100");
    game.Key(Key::S);
    ASSERT_NE(game.FindActive("ShopDialogue"), nullptr) << "S opens the shop";
    auto* nav = game.FindActive("ShopDialogue")->GetComponent<FocusNavigator>();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(game.FindActive("FocusHighlight"), nullptr) << "no highlight until a key is used in the shop";

    // The first arrow focuses the first box; Right goes to the second (120 coins, too dear).
    game.Key(Key::Down);
    std::vector<AccessoryBoxUIInfo*> hats = HatBoxes(game);
    ASSERT_EQ(nav->focused(), hats[0]->gameObject().GetComponent<Button>());
    EXPECT_NE(game.FindActive("FocusHighlight"), nullptr);
    game.Key(Key::Right);
    ASSERT_EQ(nav->focused(), hats[1]->gameObject().GetComponent<Button>());
    game.Key(Key::Enter);
    ASSERT_NE(game.FindActive("BuyAndSellDialogue"), nullptr);
    EXPECT_EQ(game.Text("PriceText"), "$ 120");
    game.Key(Key::Enter);  // BUY, focused at once
    EXPECT_NE(game.FindActive("BuyAndSellDialogue"), nullptr) << "short of coins: nothing happens";
    EXPECT_EQ(game.keys().GetCoins(), "100");

    // Esc closes the dialogue, and the focus is back on the box.
    game.Key(Key::Escape);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("BuyAndSellDialogue"), nullptr);
    ASSERT_NE(game.FindActive("ShopDialogue"), nullptr) << "the shop stays";
    EXPECT_EQ(nav->focused(), hats[1]->gameObject().GetComponent<Button>());

    // The pad: left to the 40-coin cap, A opens, A buys.
    game.Pad(PadButton::DPadLeft);
    game.Pad(PadButton::A);
    game.Pad(PadButton::A);
    EXPECT_EQ(game.keys().GetCoins(), "60");
    EXPECT_EQ(game.keys().Worn(AccessoryKind::Hat), 1);
    EXPECT_EQ(game.Worn(&CharacterBody::HatPosition), Names{"Cap"});

    // The bought cap went to the owned page; the focus stays on the page shown, on the next box.
    EXPECT_EQ(nav->focused(), hats[1]->gameObject().GetComponent<Button>());
    // Up reaches the BUY page button, then the tab above it; Right and Enter open the gloves.
    game.Key(Key::Up);
    EXPECT_EQ(nav->focused()->gameObject().name, "BuyPageButton");
    game.Key(Key::Up);
    EXPECT_EQ(nav->focused()->gameObject().name, "ShoeTab");
    game.Key(Key::Right);
    game.Key(Key::Enter);
    EXPECT_NE(game.FindActive("GlovePage"), nullptr);

    // Enter in the shop never reached Play behind it; Esc (here B) closes the shop, the menu is back.
    EXPECT_TRUE(game.assets.single<GameStatesAsset>().IsMainMenuState());
    game.Pad(PadButton::B);
    game.Settle();  // panels come and go with their motion
    EXPECT_EQ(game.FindActive("ShopDialogue"), nullptr);
    ASSERT_NE(game.FindActive("MainMenuDialogue"), nullptr);
    game.Key(Key::Escape);
    EXPECT_NE(game.FindActive("MainMenuDialogue"), nullptr) << "Esc in the menu opens nothing";
    game.Key(Key::S);
    EXPECT_NE(game.FindActive("GlovePage"), nullptr) << "the shop opens on the tab last open";
}

TEST_F(ShopScenario, OnceARunIsStartingTheShopNoLongerOpens) {
    Launch game(folder.Path());
    // Play, and in the 0.6 s before the run proper the menu is still up with its SHOP button.
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_NE(game.FindActive("ShopButton"), nullptr);
    game.Key(Key::S);
    EXPECT_EQ(game.FindActive("ShopDialogue"), nullptr) << "not by its key";
    (void)game.Tap("ShopButton");
    EXPECT_EQ(game.FindActive("ShopDialogue"), nullptr) << "nor by a tap";
    game.Step(kFps);
    EXPECT_NE(game.FindActive("GamePlayDialogue"), nullptr) << "the run goes on";
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr) << "with the menu gone";
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

// Whether a box or button shows as beyond the wallet: its shade on, its price in red.
struct Look {
    bool shaded;
    bool redPrice;
};
Look LookOf(const Transform& face, const hh::Text* price) {
    const Transform* shade = face.Find("Shade");
    return {shade != nullptr && shade->gameObject().activeSelf(),
            price != nullptr && price->color.y < 0.7f && price->color.x > 0.9f};
}
Look BoxLook(const Component& box) {
    const Transform* price = box.transform().Find("PriceLine/PriceText");
    return LookOf(box.transform(), price->gameObject().GetComponent<hh::Text>());
}

TEST_F(ShopScenario, PricesShowWhatTheWalletCoversBeforeAnyPress) {
    Launch game(folder.Path());
    ASSERT_TRUE(game.Tap("ShopButton"));
    const std::vector<AccessoryBoxUIInfo*> hats = HatBoxes(game);  // 40, 120, 350 and 900 coins
    ASSERT_EQ(hats.size(), 4u);
    struct Case {
        const char* wallet;
        std::vector<bool> covered;
    };
    for (const Case& c : std::vector<Case>{{"0", {false, false, false, false}},
                                           {"120", {true, true, false, false}},
                                           {"119", {true, false, false, false}},
                                           {"5000", {true, true, true, true}}}) {
        game.SetWallet(c.wallet);
        for (size_t i = 0; i < hats.size(); ++i) {
            const Look look = BoxLook(*hats[i]);
            EXPECT_EQ(look.shaded, !c.covered[i]) << c.wallet << " coins, hat " << i;
            EXPECT_EQ(look.redPrice, !c.covered[i]) << c.wallet << " coins, hat " << i;
        }
    }

    // The dialogue's BUY too, and it follows the wallet while it is open.
    game.SetWallet("100");
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));
    const Transform& buy = game.FindActive("BuyAndSellButton")->transform();
    auto dialogueLook = [&] { return LookOf(buy, game.FindActive("PriceText")->GetComponent<hh::Text>()); };
    EXPECT_TRUE(dialogueLook().shaded);
    EXPECT_TRUE(dialogueLook().redPrice);
    game.SetWallet("400");
    EXPECT_FALSE(dialogueLook().shaded);
    EXPECT_FALSE(dialogueLook().redPrice);
}

TEST_F(ShopScenario, ADialoguePurchaseCountsTheWalletDownAndBurstsAndFillsTheOwnedPage) {
    Launch game(folder.Path());
    game.SetWallet("400");
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Settle();  // the menu, its title among it, slides away
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    EXPECT_NE(game.FindActive("EmptyOwnedNote"), nullptr) << "an empty owned page says so";
    EXPECT_EQ(game.Text("Title"), "NOTHING OWNED YET");
    ASSERT_TRUE(game.Tap("BuyPageButton"));
    EXPECT_EQ(game.FindActive("EmptyOwnedNote"), nullptr);

    const std::vector<AccessoryBoxUIInfo*> hats = HatBoxes(game);
    ASSERT_TRUE(game.Tap(&hats[1]->gameObject()));  // 120 coins
    ASSERT_TRUE(game.Tap("BuyAndSellButton"));
    EXPECT_EQ(game.store->GetString("Coins", ""), "280");
    const int shown = std::stoi(game.Text("CoinText"));
    EXPECT_GT(shown, 280) << "the counter counts down";
    EXPECT_LE(shown, 400);
    const GameObject* burst = game.FindActive("ShopPurchaseBurst");
    ASSERT_NE(burst, nullptr);
    size_t flying = 0;
    for (const Transform* coin : burst->transform().children())
        flying += coin->gameObject().activeSelf() ? 1 : 0;
    EXPECT_GT(flying, 0u) << "gold bursts where the button was";

    game.Step(kFps);
    EXPECT_EQ(game.Text("CoinText"), "280");
    for (const Transform* coin : burst->transform().children())
        EXPECT_FALSE(coin->gameObject().activeSelf()) << "the burst is over";
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    EXPECT_EQ(game.FindActive("EmptyOwnedNote"), nullptr) << "the owned page has the hat now";
}

}  // namespace
}  // namespace hh
