// The shop lists of all five kinds on a real scene: the boxes built once
// per item, the two pages packed in container order, the page buttons, the subscription's life, and
// that no box the last sort did not place stays shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestShop.h"

namespace hh {
namespace {

using testing::KindName;
using Indices = std::vector<size_t>;

class AccessoryDialogueManagerTest : public testing::ShopKindTest<> {
  protected:
    // The item boxes whose objects are shown under `slot`.
    std::vector<GameObject*> ShownIn(const GameObject* slot) {
        std::vector<GameObject*> shown;
        for (Transform* child : slot->transform().children()) {
            if (child->gameObject().activeSelf()) shown.push_back(&child->gameObject());
        }
        return shown;
    }
    GameObject* BoxObject(size_t i) { return &k.BoxAt(i)->gameObject(); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, AccessoryDialogueManagerTest, ::testing::ValuesIn(kAccessoryKinds),
                         KindName<>);

TEST_P(AccessoryDialogueManagerTest, AFreshStorePutsEveryItemOnTheBuyPageInContainerOrder) {
    // A slot that is turned and scaled: the placed box takes its slot's placement whole.
    shop.Build();
    k.buySlots[2]->transform().SetLocalScale(glm::vec3(2.0f));
    k.buySlots[2]->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    k.Sort();

    ASSERT_EQ(k.manager->boxes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto* box = k.BoxAt(i);
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->item, &k.items[i]) << i;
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
    EXPECT_EQ(k.buyButton->sprite, &shop.pageOn);
    EXPECT_EQ(k.ownedButton->sprite, &shop.pageOff);
}

TEST_P(AccessoryDialogueManagerTest, OwningTheSecondOfThreeItemsMovesItToTheOwnedPageOnASort) {
    shop.Build();
    k.SetOwned(1, true);
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));  // nothing moves until the list is asked to sort
    k.Sort();

    EXPECT_EQ(k.BuyPage(), (Indices{0, 2}));
    EXPECT_EQ(k.OwnedPage(), (Indices{1}));
    EXPECT_EQ(ShownIn(k.buySlots[0]), (std::vector<GameObject*>{BoxObject(0)}));
    EXPECT_EQ(ShownIn(k.buySlots[1]), (std::vector<GameObject*>{BoxObject(2)}));
    EXPECT_TRUE(ShownIn(k.buySlots[2]).empty());
    EXPECT_EQ(ShownIn(k.ownedSlots[0]), (std::vector<GameObject*>{BoxObject(1)}));

    // Sold again: back in its place, and the sort is the same however often it runs.
    k.SetOwned(1, false);
    k.Sort();
    k.Sort();
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1, 2}));
    EXPECT_TRUE(k.OwnedPage().empty());
    EXPECT_EQ(ShownIn(k.buySlots[1]), (std::vector<GameObject*>{BoxObject(1)}));
}

TEST_P(AccessoryDialogueManagerTest, APageShowsOnlyTheFirstItemsThatFitItsSlots) {
    shop.Build(/*buySlots=*/2, /*ownedSlots=*/3);
    EXPECT_EQ(k.BuyPage(), (Indices{0, 1}));
    EXPECT_FALSE(BoxObject(2)->activeSelf());
    EXPECT_EQ(BoxObject(2)->transform().parent(), nullptr);
}

TEST_P(AccessoryDialogueManagerTest, ABoxLeftOutOfAFullPageIsHiddenNotLeftOverTheBoxPlacedInItsSlot) {
    shop.Build(/*buySlots=*/1, /*ownedSlots=*/1);
    k.SetOwned(0, true);
    k.Sort();
    ASSERT_EQ(k.BuyPage(), (Indices{1}));
    ASSERT_EQ(ShownIn(k.buySlots[0]), (std::vector<GameObject*>{BoxObject(1)}));

    // Item 1 bought as well: the owned page's one slot holds item 0, so item 1 is placed nowhere. Left
    // as it was, its box would still be shown in the buy slot, over item 2's box placed there now.
    k.SetOwned(1, true);
    k.Sort();
    EXPECT_EQ(k.BuyPage(), (Indices{2}));
    EXPECT_EQ(k.OwnedPage(), (Indices{0}));
    EXPECT_FALSE(BoxObject(1)->activeSelf());
    EXPECT_EQ(ShownIn(k.buySlots[0]), (std::vector<GameObject*>{BoxObject(2)}));
    EXPECT_EQ(ShownIn(k.ownedSlots[0]), (std::vector<GameObject*>{BoxObject(0)}));
}

TEST_P(AccessoryDialogueManagerTest, ThePageButtonsShowOnePageAndSwapTheirLooks) {
    shop.Build();
    k.manager->SellButtonClick();
    EXPECT_FALSE(k.buyPage->activeSelf());
    EXPECT_TRUE(k.ownedPage->activeSelf());
    EXPECT_EQ(k.buyButton->sprite, &shop.pageOff);
    EXPECT_EQ(k.ownedButton->sprite, &shop.pageOn);
    // Through the shared sprite setter: the buttons take the sprites' sizes.
    EXPECT_EQ(dynamic_cast<RectTransform&>(k.ownedButton->transform()).sizeDelta, shop.pageOn.nativeSize);

    k.manager->BuyButtonClick();
    EXPECT_TRUE(k.buyPage->activeSelf());
    EXPECT_FALSE(k.ownedPage->activeSelf());
    EXPECT_EQ(k.buyButton->sprite, &shop.pageOn);
    EXPECT_EQ(k.ownedButton->sprite, &shop.pageOff);
}

TEST_P(AccessoryDialogueManagerTest, BoxesAreBuiltOnceWhenTheTabIsFirstShownAndTheListListensOncePerLife) {
    shop.Build(3, 3, /*tabsShown=*/false);
    // Only the test's probe listens until the tab is shown.
    EXPECT_TRUE(k.manager->boxes.empty());
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 1u);

    k.tab->SetActive(true);
    ASSERT_EQ(k.manager->boxes.size(), 3u);
    GameObject* first = BoxObject(0);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 2u);

    k.tab->SetActive(false);
    k.tab->SetActive(true);
    EXPECT_EQ(BoxObject(0), first);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 2u);

    // The list sorts while its tab is hidden too.
    k.tab->SetActive(false);
    k.SetOwned(2, true);
    k.Sort();
    EXPECT_EQ(k.OwnedPage(), (Indices{2}));

    shop.scene.Destroy(*k.manager);
    shop.Frames(1);
    EXPECT_EQ(k.sortEvent.SubscriberCount(), 1u);
}

TEST_P(AccessoryDialogueManagerTest, ATemplateWithoutTheKindsBoxLeavesGapsThatTheOtherBoxesCloseUp) {
    // Item 0's box template is broken for this test: its clone carries no box of the kind.
    const auto build = k.boxTemplate.build;
    int built = 0;
    k.boxTemplate.build = [&](GameObject& root) {
        if (built++ > 0) build(root);
    };
    shop.Build();
    auto& all = k.manager->boxes;
    ASSERT_EQ(all.size(), 3u);  // one entry per item all the same, so indices still match
    EXPECT_EQ(all[0].get(), nullptr);
    EXPECT_EQ(k.BuyPage(), (Indices{1, 2}));
    EXPECT_EQ(k.BoxAt(1)->transform().parent(), &k.buySlots[0]->transform());
}

}  // namespace
}  // namespace hh
