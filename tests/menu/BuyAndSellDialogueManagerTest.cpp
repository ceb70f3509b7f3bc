// The buy, sell and equip dialogue over a real SQLite store in a temporary folder, opened by pressing
// the real shop boxes: its texts per kind, buying with the exact price, the full refund of a sale, the
// re-sort that moves the item between pages, equipping, and that a sold item is not worn again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TestShop.h"

namespace hh {
namespace {

using testing::TestShop;
using testing::TestShopKind;
using Lines = std::vector<std::string>;
using Indices = std::vector<size_t>;

// Per kind: the values given to the item the tests use, and the dialogue's header and stats for it.
struct DialogueCase {
    AccessoryKind kind;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(AccessoryStatsAsset&);
    // Compared letter for letter, so the mixed capitals in the table (HAT but Glove) are part of
    // the expectation.
    const char* header;
    // The whole stats text without the price. For the belt it shows both counts side by side, "2 +
    // 3", not their sum.
    const char* stats;
};
const DialogueCase kDialogueCases[] = {
    {AccessoryKind::Hat, [](AccessoryStatsAsset& s) { s.Stamina = 4.0999994f; }, "HAT", "STAMINA :4.099999"},
    {AccessoryKind::Shoe, [](AccessoryStatsAsset& s) { s.Speed = 2.0f; }, "SHOE", "SPEED :2"},
    {AccessoryKind::Glove, [](AccessoryStatsAsset& s) { s.MudSpeed = 0.1f; }, "Glove", "MUDSPEED :0.1"},
    {AccessoryKind::Backpack, [](AccessoryStatsAsset& s) { s.StrengthOfHoldingCoins = 16; }, "Backpack",
     "CARRY CAPACITY :16"},
    {AccessoryKind::Belt,
     [](AccessoryStatsAsset& s) {
         s.totalBoastBottles = 2;
         s.totalStaminaBottles = 3;
     },
     "BELT", "BOTTLE CARRY CAPACITY :2 + 3"},
};

// A store file; `OnDisk` reads it through a second connection, as a restart would.
class ShopFile {
  public:
    // The reader only gets a raw pointer to the connection that other_ owns. Another call replaces
    // that connection, so a reader from an earlier call must not be used after it.
    [[nodiscard]] std::unique_ptr<GameKeysAsset> OnDisk() {
        other_ = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        auto reader = std::make_unique<GameKeysAsset>();
        reader->SetStore(other_.get());
        return reader;
    }

    // Declared before the store, because members are built in this order and the store's path
    // needs the folder. They are destroyed in reverse, so both connections close before the folder
    // goes.
    testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");

  private:
    std::unique_ptr<SqlitePreferenceStore> other_;
};

// The shop over the store file.
class BuyAndSellDialogueKindTest : public ShopFile, public testing::ShopKindTest<DialogueCase> {
  protected:
    static constexpr size_t kItem = 1;  // id 3, price 250

    // ShopFile is the first base, so the store is already open when ShopKindTest receives it. The
    // item's values are set before Build makes the boxes from them.
    BuyAndSellDialogueKindTest() : ShopKindTest(store.get()) {
        GetParam().set(k.items[kItem]);
        k.items[kItem].price = 250.0f;
        shop.Build();
    }
    void OpenItem() { shop.Open(k.BoxAt(kItem)); }
    // The log line of an analytics event for the tested item: for a shoe with id 3 and the action
    // Buy it is "Analytics(Buy_Shoe_Id_3)".
    [[nodiscard]] std::string Name(const char* action) const {
        return std::string("Analytics(") + action + "_" + k.Name() + "_Id_" + std::to_string(k.Id(kItem)) +
               ")";
    }
    // The log line of this kind's own sort request, such as "SortShoe"; the other kinds log other
    // names.
    [[nodiscard]] std::string Sort() const { return "Sort" + k.Name(); }
    [[nodiscard]] bool DialogueShown() const { return shop.dialogueWindow->activeSelf(); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, BuyAndSellDialogueKindTest, ::testing::ValuesIn(kDialogueCases),
                         testing::KindName<DialogueCase>);

TEST_P(BuyAndSellDialogueKindTest, OpeningShowsTheItemWithBuyOrWithSellAndEquipByOwnership) {
    OpenItem();
    EXPECT_TRUE(DialogueShown());
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, GetParam().header);
    EXPECT_EQ(shop.dialogueUI->StatsText->text, GetParam().stats);
    EXPECT_EQ(shop.dialogueUI->PriceText->text, "$ 250");
    EXPECT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "BUY");
    EXPECT_EQ(shop.dialogueUI->itemImage->sprite, &k.sprites[kItem]);
    EXPECT_FALSE(shop.equipButton->activeSelf());
    // Opening logs the transition alone: nothing is worn, charged or sorted yet.
    EXPECT_EQ(shop.log, (Lines{"Transition"}));
    EXPECT_EQ(shop.LastCue(), &shop.click);

    // Ownership is written without a sort or a purchase, so the change from BUY to SELL comes from
    // the dialogue asking again each time it opens.
    k.SetOwned(kItem, true);
    OpenItem();
    EXPECT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "SELL");
    EXPECT_TRUE(shop.equipButton->activeSelf());
    EXPECT_EQ(shop.dialogueUI->StatsText->text, GetParam().stats);
}

TEST_P(BuyAndSellDialogueKindTest, BuyingWithAWalletEqualToThePriceLeavesZeroAndWearsTheItemAtOnce) {
    shop.SetCoins("250");
    OpenItem();
    // Drops the opening's "Transition", so that the log holds only what the press caused.
    shop.log.clear();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "0");
    EXPECT_TRUE(k.Owned(kItem));
    EXPECT_EQ(k.Selected(), k.Id(kItem));
    EXPECT_EQ(Worn(), k.Id(kItem));
    // Worn (panel, body), then the counter without fly-in, the event, the re-sort.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Coins(0,false)", Name("Buy"), Sort()}));
    EXPECT_EQ(shop.LastCue(), &shop.buy);
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(k.OwnedPage(), (Indices{kItem}));

    // The first connection is still open here, so the purchase must have reached the file during
    // the press and not at shutdown.
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetCoins(), "0");
    EXPECT_TRUE(disk->Owned(k.kind, k.Id(kItem)));
}

TEST_P(BuyAndSellDialogueKindTest, SellingRefundsTheFullPriceSoBuyThenSellReturnsTheWallet) {
    shop.SetCoins("1000");
    OpenItem();
    shop.dialogue->BuyAndSellButtonClick();
    // 1000 less the price of 250. The sale below adds the same 250 back.
    ASSERT_EQ(shop.Coins(), "750");

    OpenItem();
    ASSERT_EQ(shop.dialogueUI->BuyAndSellButtonText->text, "SELL");
    shop.log.clear();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "1000");
    EXPECT_FALSE(k.Owned(kItem));
    // The ownership key stays, holding 0.
    EXPECT_TRUE(shop.keys.store()->HasKey(k.Name() + "Unlock" + std::to_string(k.Id(kItem))));
    EXPECT_EQ(Worn(), -1);
    // Taken off (the panel redrawn without it, the body), then the counter with fly-in, the event,
    // the re-sort.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Coins(0,true)", Name("Sell"), Sort()}));
    EXPECT_EQ(shop.LastCue(), &shop.sell);
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));
    EXPECT_EQ(OnDisk()->GetCoins(), "1000");
}

TEST_P(BuyAndSellDialogueKindTest, SellingTheWornItemClearsItsSelectionSoTheNextDerivationWearsNothing) {
    shop.SetCoins("250");
    OpenItem();
    shop.dialogue->BuyAndSellButtonClick();
    // Reset derives the worn items again from the store, as the assertion shows: the item is still
    // worn because the selection names it.
    shop.character.Reset();
    ASSERT_EQ(Worn(), k.Id(kItem));

    OpenItem();
    // The item is owned by now, so the same button sells it.
    shop.dialogue->BuyAndSellButtonClick();
    ASSERT_FALSE(k.Owned(kItem));
    // Left naming the sold item, the selection would put it back on here: a bonus without ownership.
    EXPECT_EQ(k.Selected(), -1);
    shop.character.Reset();
    EXPECT_EQ(Worn(), -1);
    // The second connection sees the cleared selection as well, so a restart would not put the
    // item back on.
    EXPECT_EQ(OnDisk()->Worn(k.kind), -1);
}

class BuyAndSellDialogueManagerTest : public ::testing::Test, public ShopFile {
  protected:
    BuyAndSellDialogueManagerTest() {
        for (size_t i = 0; i < 3; ++i) {
            // Items 0, 1 and 2 cost 100, 200 and 300, and the speeds below are 1, 2 and 3. The
            // sums in the tests rest on these values, which are in place before a test calls
            // Build.
            shoes.items[i].price = 100.0f * static_cast<float>(i + 1);
            shoes.items[i].Speed = 1.0f + static_cast<float>(i);
        }
    }
    // Opens the item's box and presses the main button once. That buys an item which is not owned
    // and sells one which is, so two presses on the same item cancel out.
    void Press(size_t item) {
        shop.Open(shoes.BoxAt(item));
        shop.dialogue->BuyAndSellButtonClick();
    }

    // ShopFile is a base class, so its store is open before this member is built.
    TestShop shop{store.get()};
    TestShopKind& shoes = shop.shoes;
};

TEST_F(BuyAndSellDialogueManagerTest, OneCoinShortChangesNothingButTheListIsStillAskedToSort) {
    shop.Build();
    // Item 1 costs 200.
    shop.SetCoins("199");
    shop.Open(shoes.BoxAt(1));
    shop.log.clear();
    // Opening has already played the click, so the number of cues is compared before and after the
    // press, and not the last cue.
    const uint64_t cues = shop.Cues();
    shop.dialogue->BuyAndSellButtonClick();

    EXPECT_EQ(shop.Coins(), "199");
    EXPECT_FALSE(shoes.Owned(1));
    EXPECT_EQ(shoes.Selected(), -1);
    EXPECT_EQ(shop.log, (Lines{"SortShoe"}));
    EXPECT_EQ(shop.Cues(), cues);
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
    // Item 2 has moved up from the third slot to the second, since a page is filled without gaps.
    EXPECT_EQ(shoes.BoxAt(2)->transform().parent(), &shoes.buySlots[1]->transform());
    EXPECT_EQ(shoes.BoxAt(1)->transform().parent(), &shoes.ownedSlots[0]->transform());
    EXPECT_TRUE(shoes.BoxAt(1)->gameObject().activeSelf());
    // The other kinds' lists are not asked.
    EXPECT_EQ(std::count(shop.log.begin(), shop.log.end(), "SortHat"), 0);
}

TEST_F(BuyAndSellDialogueManagerTest, BoughtShoesAddTheirSpeedUntilTheyAreSold) {
    shop.Build();
    shop.SetCoins("1000");
    // The character's own speed without equipment, which both later totals are measured against.
    const float base = shop.character.OriginalSpeed;
    Press(2);  // speed 3
    // The total is derived, so it is computed again before it is read.
    shop.character.Reset();
    EXPECT_FLOAT_EQ(shop.character.playerCredentials.TotalSpeed, base + 3.0f);

    Press(2);  // sold
    shop.character.Reset();
    EXPECT_FLOAT_EQ(shop.character.playerCredentials.TotalSpeed, base);
    // 300 went out with the purchase and came back with the sale.
    EXPECT_EQ(shop.Coins(), "1000");
}

TEST_F(BuyAndSellDialogueManagerTest, SellingAnItemThatIsNotTheSelectedOneKeepsTheSelection) {
    shop.Build();
    shop.SetCoins("1000");
    Press(0);
    // Buying wears the item at once, so this replaces item 0 as the selection while item 0 stays
    // owned.
    Press(1);  // now worn and selected
    ASSERT_EQ(shoes.Selected(), shoes.Id(1));
    Press(0);  // sold
    EXPECT_FALSE(shoes.Owned(0));
    EXPECT_EQ(shoes.Selected(), shoes.Id(1));
    shop.character.Reset();
    EXPECT_EQ(shop.character.playerCredentials.ShoeIdentity, shoes.Id(1));
}

TEST_F(BuyAndSellDialogueManagerTest, EquipWearsAnOwnedItemAndSendsTheKindIdWithoutASort) {
    shop.Build();
    shop.SetCoins("1000");
    Press(0);
    // Leaves both items owned with item 1 worn, so equipping item 0 is a real change.
    Press(1);
    ASSERT_EQ(shoes.Selected(), shoes.Id(1));
    shop.Open(shoes.BoxAt(0));
    ASSERT_TRUE(shop.equipButton->activeSelf());
    // Removes the entries of the two purchases and of the opening.
    shop.log.clear();
    shop.dialogue->EquipedButtonClick();

    EXPECT_EQ(shoes.Selected(), shoes.Id(0));
    EXPECT_EQ(shop.character.playerCredentials.ShoeIdentity, shoes.Id(0));
    // Every shoe sends the shoe kind's id (2), not its own.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Analytics(Equip_Shoe_Id_2)"}));
    EXPECT_EQ(shop.LastCue(), &shop.buy);
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    // 1000 less 100 and 200 for the two purchases; equipping costs nothing.
    EXPECT_EQ(shop.Coins(), "700");
}

TEST_F(BuyAndSellDialogueManagerTest, AnObjectWithoutTheKindsBoxKeepsTheTextsAndOnlyTheEquipButtonActs) {
    shop.Build();
    // A real box is opened first to put known texts in the dialogue, so that texts left alone can
    // be told from texts written again.
    shop.Open(shoes.BoxAt(0));
    ASSERT_EQ(shop.dialogueUI->StatsText->text, "SPEED :1");
    GameObject& plain = shop.scene.CreateGameObject("NotABox");
    shop.SetCoins("1000");
    shop.log.clear();

    // Called directly, because a plain object has no box to press.
    shop.dialogue->OpenBuyAndSellDialogue(shoes.TypeId(), &plain);
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogueUI->StatsText->text, "SPEED :1");
    EXPECT_EQ(shop.log, (Lines{"Transition"}));

    shop.log.clear();
    // With no box behind the object the press stops early: it logs nothing, not even a sort
    // request, and leaves the window open.
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_TRUE(shop.log.empty());
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    // Equipping wears nothing here either, but it does close the window.
    shop.dialogue->EquipedButtonClick();
    EXPECT_TRUE(shop.log.empty());
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.Coins(), "1000");

    // A box of another kind than the id names is no box of that kind either: a hat is not sold as a shoe.
    shop.log.clear();
    shop.dialogue->OpenBuyAndSellDialogue(shoes.TypeId(), &shop.hats.BoxAt(0)->gameObject());
    EXPECT_EQ(shop.dialogueUI->StatsText->text, "SPEED :1");
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, "SHOE");
    // With no box of the named kind there is no price to give.
    EXPECT_EQ(shop.dialogue->PriceOfPress(), "");
    shop.dialogue->BuyAndSellButtonClick();
    shop.dialogue->EquipedButtonClick();
    EXPECT_EQ(shop.log, (Lines{"Transition"}));
    EXPECT_FALSE(shop.hats.Owned(0));
    EXPECT_EQ(shop.Coins(), "1000");
}

TEST_F(BuyAndSellDialogueManagerTest, AnUnknownKindShowsTheDialogueWithItsOldTextsAndNoObjectDoesNothing) {
    shop.Build();
    shop.dialogue->BuyAndSellButtonClick();  // never opened: nothing to act on
    shop.dialogue->EquipedButtonClick();
    EXPECT_TRUE(shop.log.empty());

    // The id 2 is a valid kind, yet without an object the call returns before it stores the id, so
    // the current id is still -1.
    shop.dialogue->OpenBuyAndSellDialogue(2, nullptr);
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogue->CurrentSelectedId, -1);

    shop.dialogue->OpenBuyAndSellDialogue(99, &shoes.BoxAt(0)->gameObject());
    EXPECT_TRUE(shop.dialogueWindow->activeSelf());
    EXPECT_EQ(shop.dialogue->CurrentSelectedId, 99);
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, "");
    EXPECT_EQ(shop.log, (Lines{"Transition"}));
    EXPECT_EQ(shop.LastCue(), &shop.click);
    // Enough money for the item, so it is the unknown kind alone that stops the purchase.
    shop.SetCoins("1000");
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_EQ(shop.Coins(), "1000");
}

TEST_F(BuyAndSellDialogueManagerTest, AGloveBoxOpensTheDialogueOnTheChannelEveryBoxShares) {
    shop.Build();
    shop.SetCoins("100");
    shop.Open(shop.gloves.BoxAt(0));
    EXPECT_EQ(shop.dialogueUI->HeaderText->text, "Glove");
    shop.dialogue->BuyAndSellButtonClick();
    EXPECT_TRUE(shop.gloves.Owned(0));
    // The wallet held exactly the price of the first glove.
    EXPECT_EQ(shop.Coins(), "0");
}

}  // namespace
}  // namespace hh
