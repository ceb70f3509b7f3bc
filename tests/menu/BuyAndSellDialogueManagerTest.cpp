// The buy, sell and equip dialogue over a real SQLite store in a temporary folder, opened by pressing
// the real shop boxes: its texts per kind, buying with the exact price, the full refund of a sale, the
// re-sort that moves the item between pages, equipping, and that a sold item is not worn again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TestShop.h"

namespace hh {
namespace {

using testing::ShopKindFacts;
using testing::TestShop;
using testing::TestShopKind;
using Lines = std::vector<std::string>;
using Indices = std::vector<size_t>;

// Per kind: the values given to the item the tests use, and the dialogue's header and stats for it.
template <class Kind>
struct DialogueCase;
// Each kind has its own specialisation, and the general template has no body, so a kind without
// one doesn't compile. The texts are compared letter for letter, including the mixed case of some
// headers.
template <>
struct DialogueCase<HatKind> {
    // Shows the seven-digit limit in the dialogue too: the value reads as 4.099999.
    static void Set(HatStatsAsset& s) { s.Stamina = 4.0999994f; }
    static constexpr const char* kHeader = "HAT";
    static constexpr const char* kStats = "STAMINA :4.099999";
};
template <>
struct DialogueCase<ShoeKind> {
    static void Set(ShoeStatsAsset& s) { s.Speed = 2.0f; }
    static constexpr const char* kHeader = "SHOE";
    static constexpr const char* kStats = "SPEED :2";
};
template <>
struct DialogueCase<GloveKind> {
    static void Set(GloveStatsAsset& s) { s.MudSpeed = 0.1f; }
    static constexpr const char* kHeader = "Glove";
    static constexpr const char* kStats = "MUDSPEED :0.1";
};
template <>
struct DialogueCase<BackpackKind> {
    static void Set(BackpackStatsAsset& s) { s.StrengthOfHoldingCoins = 16; }
    static constexpr const char* kHeader = "Backpack";
    static constexpr const char* kStats = "CARRY CAPACITY :16";
};
template <>
struct DialogueCase<BeltKind> {
    // The belt has two counts but the dialogue one stats line, so they are joined as "2 + 3",
    // boost bottles first, without being added up.
    static void Set(BeltStatsAsset& s) {
        s.totalBoastBottles = 2;
        s.totalStaminaBottles = 3;
    }
    static constexpr const char* kHeader = "BELT";
    static constexpr const char* kStats = "BOTTLE CARRY CAPACITY :2 + 3";
};

// The shop over a store file; `OnDisk` reads it through a second connection, as a restart would.
class DialogueShop {
  public:
    // The returned reader points at the connection held in other_, which the next call replaces. A
    // reader is therefore good only until OnDisk is called again or the fixture ends.
    [[nodiscard]] std::unique_ptr<GameKeysAsset> OnDisk() {
        other_ = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        auto reader = std::make_unique<GameKeysAsset>();
        reader->SetStore(other_.get());
        return reader;
    }

    // The order of these three matters. The store opens its file in the folder, and the shop takes
    // the store's pointer, so each needs the one before it. Destruction runs the other way, which
    // ends the shop before its store, and the store before its folder.
    testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    TestShop shop{store.get()};

  private:
    // Declared last, so this connection is closed before the folder is removed.
    std::unique_ptr<SqlitePreferenceStore> other_;
};

// DialogueShop is a base class, so the shop is complete before k is bound to a part of it.
template <class Kind>
class BuyAndSellDialogueKindTest : public ::testing::Test, public DialogueShop {
  protected:
    using Facts = ShopKindFacts<Kind>;
    static constexpr size_t kItem = 1;  // id 3, price 250

    // The item gets its stats and price before Build, so the boxes are made from the values the
    // tests expect.
    BuyAndSellDialogueKindTest() {
        DialogueCase<Kind>::Set(k.items[kItem]);
        k.items[kItem].price = 250.0f;
        shop.Build();
    }
    void OpenItem() { shop.Open(k.BoxAt(kItem)); }
    // The log entry for one action on the item, for example "Analytics(Buy_Shoe_Id_3)". It carries
    // the item's own id, unlike the entry for equipping.
    [[nodiscard]] std::string Name(const char* action) const {
        return std::string("Analytics(") + action + "_" + Facts::kName + "_Id_" +
               std::to_string(k.Id(kItem)) + ")";
    }
    // The log entry left when this kind's list is asked to sort, such as "SortShoe".
    [[nodiscard]] std::string Sort() const { return std::string("Sort") + Facts::kName; }
    // Reads the worn field of this kind through its member pointer; -1 stands for nothing worn.
    [[nodiscard]] int32_t Worn() const { return shop.character.playerCredentials.*Kind::kWorn; }
    [[nodiscard]] bool DialogueShown() const { return shop.dialogueWindow->activeSelf(); }

    TestShopKind<Kind>& k = shop.kind<Kind>();
};

// Replaces the index in the typed tests' names with the kind's name, so a failure tells which kind
// broke.
struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return ShopKindFacts<Kind>::kName;
    }
};

using Kinds = ::testing::Types<HatKind, ShoeKind, GloveKind, BackpackKind, BeltKind>;
TYPED_TEST_SUITE(BuyAndSellDialogueKindTest, Kinds, KindNames);

TYPED_TEST(BuyAndSellDialogueKindTest, OpeningShowsTheItemWithBuyOrWithSellAndEquipByOwnership) {
    auto& shop = this->shop;
    this->OpenItem();
    EXPECT_TRUE(this->DialogueShown());
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, DialogueCase<TypeParam>::kHeader);
    EXPECT_EQ(shop.dialogueUI->StatsText->text, DialogueCase<TypeParam>::kStats);
    EXPECT_EQ(shop.dialogueUI->PriceText->text, "$ 250");
    EXPECT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "BUY");
    EXPECT_EQ(shop.dialogueUI->itemImage->sprite, &this->k.sprites[TestFixture::kItem]);
    EXPECT_FALSE(shop.equipButton->activeSelf());
    // Opening only plays the transition and the click; it neither dresses the character nor sorts
    // a list.
    EXPECT_EQ(shop.log, (Lines{"Transition"}));
    EXPECT_EQ(shop.LastCue(), &shop.click);

    // Ownership changes behind the open dialogue, so the item is opened again: the button text and
    // the equip button are set at opening.
    this->k.SetOwned(TestFixture::kItem, true);
    this->OpenItem();
    EXPECT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "SELL");
    EXPECT_TRUE(shop.equipButton->activeSelf());
    EXPECT_EQ(shop.dialogueUI->StatsText->text, DialogueCase<TypeParam>::kStats);
}

TYPED_TEST(BuyAndSellDialogueKindTest, BuyingWithAWalletEqualToThePriceLeavesZeroAndWearsTheItemAtOnce) {
    auto& shop = this->shop;
    auto& k = this->k;
    // The boundary case: 250 - 250 leaves 0, so a wallet equal to the price is enough.
    shop.SetCoins("250");
    this->OpenItem();
    // Opening has logged its transition, which would otherwise stand before the purchase's own
    // entries.
    shop.log.clear();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "0");
    EXPECT_TRUE(k.Owned(TestFixture::kItem));
    EXPECT_EQ(k.Selected(), k.Id(TestFixture::kItem));
    EXPECT_EQ(this->Worn(), k.Id(TestFixture::kItem));
    // Worn (panel, body), then the counter without fly-in, the event, the re-sort.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Coins(0,false)", this->Name("Buy"), this->Sort()}));
    EXPECT_EQ(shop.LastCue(), &shop.buy);
    EXPECT_FALSE(this->DialogueShown());
    EXPECT_EQ(k.OwnedPage(), (Indices{TestFixture::kItem}));

    // A second connection sees only what has reached the file, so this shows that the purchase
    // would outlast a restart.
    const auto disk = this->OnDisk();
    EXPECT_EQ(disk->GetCoins(), "0");
    // kGetUnlock is a pointer to the getter of this kind, called here on the reader.
    EXPECT_TRUE((disk.get()->*TypeParam::kGetUnlock)(k.Id(TestFixture::kItem)));
}

TYPED_TEST(BuyAndSellDialogueKindTest, SellingRefundsTheFullPriceSoBuyThenSellReturnsTheWallet) {
    auto& shop = this->shop;
    auto& k = this->k;
    shop.SetCoins("1000");
    // The wallet goes 1000 - 250 = 750 and back to 1000, so a round trip costs nothing.
    this->OpenItem();
    shop.dialogue->BuyAndSellButtonClick();
    ASSERT_EQ(shop.Coins(), "750");

    // Buying closed the dialogue, so the item is opened again, and now that it is owned the same
    // button sells it.
    this->OpenItem();
    ASSERT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "SELL");
    shop.log.clear();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "1000");
    EXPECT_FALSE(k.Owned(TestFixture::kItem));
    // The ownership key stays, holding 0.
    EXPECT_TRUE(shop.keys.store()->HasKey(std::string(TestFixture::Facts::kName) + "Unlock" +
                                          std::to_string(k.Id(TestFixture::kItem))));
    // The item was put on by the purchase, so selling has to take it off as well.
    EXPECT_EQ(this->Worn(), -1);
    // Taken off (the panel redrawn without it, the body), then the counter with fly-in, the event,
    // the re-sort.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Coins(0,true)", this->Name("Sell"), this->Sort()}));
    EXPECT_EQ(shop.LastCue(), &shop.sell);
    EXPECT_FALSE(this->DialogueShown());
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));
    EXPECT_EQ(this->OnDisk()->GetCoins(), "1000");
}

TYPED_TEST(BuyAndSellDialogueKindTest, SellingTheWornItemClearsItsSelectionSoTheNextDerivationWearsNothing) {
    auto& shop = this->shop;
    auto& k = this->k;
    shop.SetCoins("250");
    this->OpenItem();
    shop.dialogue->BuyAndSellButtonClick();
    // Reset works out what is worn afresh from the stored selection. Doing it after the purchase
    // proves that the selection does put the item on, which gives the same check after the sale
    // its meaning.
    shop.character.Reset();
    ASSERT_EQ(this->Worn(), k.Id(TestFixture::kItem));

    this->OpenItem();
    shop.dialogue->BuyAndSellButtonClick();
    ASSERT_FALSE(k.Owned(TestFixture::kItem));
    // Left naming the sold item, the selection would put it back on here: a bonus without ownership.
    EXPECT_EQ(k.Selected(), -1);
    shop.character.Reset();
    EXPECT_EQ(this->Worn(), -1);
    // The cleared selection must be in the file too, or the sold item would be worn again after a
    // restart.
    EXPECT_EQ((this->OnDisk().get()->*TypeParam::kGetSelected)(), -1);
}

class BuyAndSellDialogueManagerTest : public ::testing::Test, public DialogueShop {
  protected:
    // Prices of 100, 200 and 300 and speeds of 1, 2 and 3 differ for each item, so a mix-up shows
    // in the wallet or the speed. Build is left to each test and has to come before the first
    // Press.
    BuyAndSellDialogueManagerTest() {
        for (size_t i = 0; i < 3; ++i) {
            shoes.items[i].price = 100.0f * static_cast<float>(i + 1);
            shoes.items[i].Speed = 1.0f + static_cast<float>(i);
        }
    }
    // One press of the box and one of the button, whose effect depends on the item: it is bought
    // if not owned and affordable, and sold if owned. Pressing the same item twice thus undoes the
    // purchase.
    void Press(size_t item) {
        shop.Open(shoes.BoxAt(item));
        shop.dialogue->BuyAndSellButtonClick();
    }

    TestShopKind<ShoeKind>& shoes = shop.shoes;
};

TEST_F(BuyAndSellDialogueManagerTest, OneCoinShortChangesNothingButTheListIsStillAskedToSort) {
    shop.Build();
    // The second shoe costs 200, so 199 is the largest whole wallet that must be refused.
    shop.SetCoins("199");
    shop.Open(shoes.BoxAt(1));
    shop.log.clear();
    // Counted after opening, because the box press has already played its click.
    const uint64_t cues = shop.Cues();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "199");
    EXPECT_FALSE(shoes.Owned(1));
    EXPECT_EQ(shoes.Selected(), -1);
    // The sort request is sent even though the purchase failed, and it is the only thing logged:
    // no clothes, counter or analytics event.
    EXPECT_EQ(shop.log, (Lines{"SortShoe"}));
    EXPECT_EQ(shop.Cues(), cues);
    // A refused purchase leaves the dialogue open and still offering to buy.
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "BUY");
}

TEST_F(BuyAndSellDialogueManagerTest, BuyingTheSecondOfThreeItemsMovesItToTheFirstOwnedSlot) {
    shop.Build();
    shop.SetCoins("1000");
    Press(1);
    EXPECT_EQ(shop.Coins(), "800");
    EXPECT_EQ(shoes.BuyPage(), (Indices{0, 2}));
    EXPECT_EQ(shoes.OwnedPage(), (Indices{1}));
    EXPECT_EQ(shoes.BoxAt(0)->transform().parent(), &shoes.buySlots[0]->transform());
    // The third shoe moves up into the second slot, closing the gap left by the one that was
    // bought.
    EXPECT_EQ(shoes.BoxAt(2)->transform().parent(), &shoes.buySlots[1]->transform());
    EXPECT_EQ(shoes.BoxAt(1)->transform().parent(), &shoes.ownedSlots[0]->transform());
    EXPECT_TRUE(shoes.BoxAt(1)->gameObject().activeSelf());
    // The other kinds' lists are not asked.
    EXPECT_EQ(std::count(shop.log.begin(), shop.log.end(), "SortHat"), 0);
}

TEST_F(BuyAndSellDialogueManagerTest, BoughtShoesAddTheirSpeedUntilTheyAreSold) {
    shop.Build();
    shop.SetCoins("1000");
    // The bonus is measured against the character's own speed, so the test doesn't depend on what
    // that is.
    const float base = shop.character.OriginalSpeed;
    Press(2);  // speed 3
    // TotalSpeed is read after Reset, which derives it anew from what is selected; the same is
    // done after the sale.
    shop.character.Reset();
    EXPECT_FLOAT_EQ(shop.character.playerCredentials.TotalSpeed, base + 3.0f);

    // The second press sells the shoe, returning its 300 coins to the 700 left.
    Press(2);  // sold
    shop.character.Reset();
    EXPECT_FLOAT_EQ(shop.character.playerCredentials.TotalSpeed, base);
    EXPECT_EQ(shop.Coins(), "1000");
}

// The counterpart of selling the worn item: the selection is cleared only if it names the item
// being sold.
TEST_F(BuyAndSellDialogueManagerTest, SellingAnItemThatIsNotTheSelectedOneKeepsTheSelection) {
    shop.Build();
    shop.SetCoins("1000");
    Press(0);
    Press(1);  // now worn and selected
    ASSERT_EQ(shoes.Selected(), shoes.Id(1));
    // Shoe 0 is owned but no longer worn, since buying shoe 1 put that one on in its place.
    Press(0);  // sold
    EXPECT_FALSE(shoes.Owned(0));
    EXPECT_EQ(shoes.Selected(), shoes.Id(1));
    // Deriving the character again still finds shoe 1, so the sale did not disturb what was worn.
    shop.character.Reset();
    EXPECT_EQ(shop.character.playerCredentials.ShoeIdentity, shoes.Id(1));
}

TEST_F(BuyAndSellDialogueManagerTest, EquipWearsAnOwnedItemAndSendsTheKindIdWithoutASort) {
    shop.Build();
    shop.SetCoins("1000");
    Press(0);
    Press(1);
    ASSERT_EQ(shoes.Selected(), shoes.Id(1));
    // Shoe 0 is owned but not selected, so equipping it has a visible effect.
    shop.Open(shoes.BoxAt(0));
    ASSERT_TRUE(shop.equipButton->activeSelf());
    shop.log.clear();
    shop.dialogue->EquipedButtonClick();

    EXPECT_EQ(shoes.Selected(), shoes.Id(0));
    EXPECT_EQ(shop.character.playerCredentials.ShoeIdentity, shoes.Id(0));
    // Every shoe sends the shoe kind's id (2), not its own.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Analytics(Equip_Shoe_Id_2)"}));
    EXPECT_EQ(shop.LastCue(), &shop.buy);
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    // 1000 - 100 - 200 leaves 700 after the two purchases, and equipping costs nothing.
    EXPECT_EQ(shop.Coins(), "700");
}

TEST_F(BuyAndSellDialogueManagerTest, AnObjectWithoutTheKindsBoxKeepsTheTextsAndOnlyTheEquipButtonActs) {
    shop.Build();
    // A real box is opened first, so there are texts to be left standing when the plain object is
    // opened.
    shop.Open(shoes.BoxAt(0));
    ASSERT_EQ(shop.dialogueUI->StatsText->text, "SPEED :1");
    GameObject& plain = shop.scene.CreateGameObject("NotABox");
    shop.SetCoins("1000");
    shop.log.clear();

    // Called directly, because an object without a box has nothing to press.
    shop.dialogue->OpenBuyAndSellDialogue(ShopKindFacts<ShoeKind>::kTypeId, &plain);
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogueUI->StatsText->text, "SPEED :1");
    EXPECT_EQ(shop.log, (Lines{"Transition"}));

    shop.log.clear();
    // Without a box there is no item to trade, so the button leaves the wallet, the log and the
    // window alone, although the coins would be enough.
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_TRUE(shop.log.empty());
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    // The equip button puts nothing on, but it still closes the window.
    shop.dialogue->EquipedButtonClick();
    EXPECT_TRUE(shop.log.empty());
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.Coins(), "1000");
}

TEST_F(BuyAndSellDialogueManagerTest, AnUnknownKindShowsTheDialogueWithItsOldTextsAndNoObjectDoesNothing) {
    shop.Build();
    // Both buttons must cope with no object having been selected yet.
    shop.dialogue->BuyAndSellButtonClick();  // never opened: nothing to act on
    shop.dialogue->EquipedButtonClick();
    EXPECT_TRUE(shop.log.empty());

    // The missing object is noticed before anything is stored: the id stays at -1 even though 2 is
    // a valid kind.
    shop.dialogue->OpenBuyAndSellDialogue(2, nullptr);
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogue->CurrentSelectedId, -1);

    // Unlike a missing object, an unknown id is stored and the window opens. No kind fills in the
    // texts, so the header keeps the empty text it had before.
    shop.dialogue->OpenBuyAndSellDialogue(99, &shoes.BoxAt(0)->gameObject());
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogue->CurrentSelectedId, 99);
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, "");
    EXPECT_EQ(shop.log, (Lines{"Transition"}));
    EXPECT_EQ(shop.LastCue(), &shop.click);
    shop.SetCoins("1000");
    // The object does carry a shoe box, but with id 99 no kind is chosen to trade it, so no coins
    // move.
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_EQ(shop.Coins(), "1000");
}

TEST_F(BuyAndSellDialogueManagerTest, AGloveBoxOpensTheDialogueThroughItsOwnFieldWiredToTheSameChannel) {
    shop.Build();
    shop.SetCoins("100");
    shop.Open(shop.gloves.BoxAt(0));
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, "Glove");
    // The wallet of 100 exactly covers the glove, which shows that the press reached the dialogue
    // with the right box and kind.
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_TRUE(shop.gloves.Owned(0));
    EXPECT_EQ(shop.Coins(), "0");
}

}  // namespace
}  // namespace hh
