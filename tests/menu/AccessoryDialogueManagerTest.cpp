// The shop lists of all five kinds, through their named managers on a real scene: the boxes built once
// per item, the two pages packed in container order, the page buttons, the subscription's life, and
// that no box the last sort did not place stays shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestShop.h"

namespace hh {
namespace {

using testing::ShopKindFacts;
using testing::TestShop;
using testing::TestShopKind;
using Indices = std::vector<size_t>;

template <class Kind>
class AccessoryDialogueManagerTest : public ::testing::Test {
  protected:
    using Facts = ShopKindFacts<Kind>;

    // The item boxes whose objects are shown under `slot`.
    std::vector<GameObject*> ShownIn(const GameObject* slot) {
        std::vector<GameObject*> shown;
        for (Transform* child : slot->transform().children()) {
            if (child->gameObject().activeSelf()) shown.push_back(&child->gameObject());
        }
        return shown;
    }
    GameObject* BoxObject(size_t i) { return &k.BoxAt(i)->gameObject(); }

    TestShop shop;
    TestShopKind<Kind>& k = shop.kind<Kind>();
};

struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return ShopKindFacts<Kind>::kName;
    }
};

using Kinds = ::testing::Types<HatKind, ShoeKind, GloveKind, BackpackKind, BeltKind>;
TYPED_TEST_SUITE(AccessoryDialogueManagerTest, Kinds, KindNames);

TYPED_TEST(AccessoryDialogueManagerTest, AFreshStorePutsEveryItemOnTheBuyPageInContainerOrder) {
    auto& k = this->k;
    // A slot that is turned and scaled: the placed box takes its slot's placement whole.
    this->shop.Build();
    k.buySlots[2]->transform().SetLocalScale(glm::vec3(2.0f));
    k.buySlots[2]->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    k.Sort();

    ASSERT_EQ(TestFixture::Facts::All(*k.manager).size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto* box = k.BoxAt(i);
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->item(), &k.items[i]) << i;
        const Transform& t = box->transform();
        EXPECT_EQ(t.parent(), &k.buySlots[i]->transform()) << i;
        EXPECT_EQ(t.localPosition(), glm::vec3(0.0f)) << i;
        EXPECT_NEAR(glm::length(t.localEulerAngles()), 0.0f, 1e-4f) << i;
        EXPECT_EQ(t.localScale(), glm::vec3(1.0f)) << i;
        EXPECT_TRUE(box->gameObject().activeInHierarchy()) << i;
    }
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));
    EXPECT_TRUE(k.OwnedPage().empty());

    // The buy page is the one shown after building.
    EXPECT_TRUE(k.buyPage->activeSelf());
    EXPECT_FALSE(k.ownedPage->activeSelf());
    EXPECT_EQ(k.buyButton->sprite, &this->shop.pageOn);
    EXPECT_EQ(k.ownedButton->sprite, &this->shop.pageOff);
}

TYPED_TEST(AccessoryDialogueManagerTest, OwningTheSecondOfThreeItemsMovesItToTheOwnedPageOnASort) {
    auto& k = this->k;
    this->shop.Build();
    k.SetOwned(1, true);
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));  // nothing moves until the list is asked to sort
    k.Sort();

    EXPECT_EQ(k.BuyPage(), (Indices{0, 2}));
    EXPECT_EQ(k.OwnedPage(), (Indices{1}));
    EXPECT_EQ(this->ShownIn(k.buySlots[0]), (std::vector<GameObject*>{this->BoxObject(0)}));
    EXPECT_EQ(this->ShownIn(k.buySlots[1]), (std::vector<GameObject*>{this->BoxObject(2)}));
    EXPECT_TRUE(this->ShownIn(k.buySlots[2]).empty());
    EXPECT_EQ(this->ShownIn(k.ownedSlots[0]), (std::vector<GameObject*>{this->BoxObject(1)}));

    // Sold again: back in its place, and the sort is the same however often it runs.
    k.SetOwned(1, false);
    k.Sort();
    k.Sort();
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));
    EXPECT_TRUE(k.OwnedPage().empty());
    EXPECT_EQ(this->ShownIn(k.buySlots[1]), (std::vector<GameObject*>{this->BoxObject(1)}));
}

TYPED_TEST(AccessoryDialogueManagerTest, APageShowsOnlyTheFirstItemsThatFitItsSlots) {
    auto& k = this->k;
    this->shop.Build(/*buySlots=*/2, /*ownedSlots=*/3);
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1}));
    EXPECT_FALSE(this->BoxObject(2)->activeSelf());
    EXPECT_EQ(this->BoxObject(2)->transform().parent(), nullptr);
}

TYPED_TEST(AccessoryDialogueManagerTest, ABoxLeftOutOfAFullPageIsHiddenNotLeftOverTheBoxPlacedInItsSlot) {
    auto& k = this->k;
    this->shop.Build(/*buySlots=*/1, /*ownedSlots=*/1);
    k.SetOwned(0, true);
    k.Sort();
    ASSERT_EQ(k.BuyPage(), (Indices{1}));
    ASSERT_EQ(this->ShownIn(k.buySlots[0]), (std::vector<GameObject*>{this->BoxObject(1)}));

    // Item 1 bought as well: the owned page's one slot holds item 0, so item 1 is placed nowhere. Left
    // as it was, its box would still be shown in the buy slot, over item 2's box placed there now.
    k.SetOwned(1, true);
    k.Sort();
    EXPECT_EQ(k.BuyPage(), (Indices{2}));
    EXPECT_EQ(k.OwnedPage(), (Indices{0}));
    EXPECT_FALSE(this->BoxObject(1)->activeSelf());
    EXPECT_EQ(this->ShownIn(k.buySlots[0]), (std::vector<GameObject*>{this->BoxObject(2)}));
    EXPECT_EQ(this->ShownIn(k.ownedSlots[0]), (std::vector<GameObject*>{this->BoxObject(0)}));
}

TYPED_TEST(AccessoryDialogueManagerTest, ThePageButtonsShowOnePageAndSwapTheirLooks) {
    auto& k = this->k;
    this->shop.Build();
    k.manager->SellButtonClick();
    EXPECT_FALSE(k.buyPage->activeSelf());
    EXPECT_TRUE(k.ownedPage->activeSelf());
    EXPECT_EQ(k.buyButton->sprite, &this->shop.pageOff);
    EXPECT_EQ(k.ownedButton->sprite, &this->shop.pageOn);
    // Through the shared sprite setter: the buttons take the sprites' sizes.
    EXPECT_EQ(dynamic_cast<RectTransform&>(k.ownedButton->transform()).sizeDelta,
              this->shop.pageOn.nativeSize);

    k.manager->BuyButtonClick();
    EXPECT_TRUE(k.buyPage->activeSelf());
    EXPECT_FALSE(k.ownedPage->activeSelf());
    EXPECT_EQ(k.buyButton->sprite, &this->shop.pageOn);
    EXPECT_EQ(k.ownedButton->sprite, &this->shop.pageOff);
}

TYPED_TEST(AccessoryDialogueManagerTest,
           BoxesAreBuiltOnceWhenTheTabIsFirstShownAndTheListListensOncePerLife) {
    auto& k = this->k;
    this->shop.Build(3, 3, /*tabsShown=*/false);
    // Only the test's probe listens until the tab is shown.
    EXPECT_TRUE(TestFixture::Facts::All(*k.manager).empty());
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 1u);

    k.tab->SetActive(true);
    ASSERT_EQ(TestFixture::Facts::All(*k.manager).size(), 3u);
    GameObject* first = this->BoxObject(0);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 2u);

    k.tab->SetActive(false);
    k.tab->SetActive(true);
    EXPECT_EQ(this->BoxObject(0), first);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 2u);

    // The list sorts while its tab is hidden too.
    k.tab->SetActive(false);
    k.SetOwned(2, true);
    k.Sort();
    EXPECT_EQ(k.OwnedPage(), (Indices{2}));

    this->shop.scene.Destroy(*k.manager);
    this->shop.Frames(1);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 1u);
}

TYPED_TEST(AccessoryDialogueManagerTest, ATemplateWithoutTheKindsBoxLeavesGapsThatTheOtherBoxesCloseUp) {
    auto& k = this->k;
    // Item 0's box template is broken for this test: its clone carries no box of the kind.
    const auto build = k.boxTemplate.build;
    int built = 0;
    k.boxTemplate.build = [&](GameObject& root) {
        if (built++ > 0) build(root);
    };
    this->shop.Build();
    auto& all = TestFixture::Facts::All(*k.manager);
    ASSERT_EQ(all.size(), 3u);  // one entry per item all the same, so indices still match
    EXPECT_EQ(all[0].get(), nullptr);
    EXPECT_EQ(k.BuyPage(), (Indices{1, 2}));
    EXPECT_EQ(k.BoxAt(1)->transform().parent(), &k.buySlots[0]->transform());
}

}  // namespace
}  // namespace hh
