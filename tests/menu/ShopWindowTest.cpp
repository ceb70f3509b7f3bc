// The shop's window glue and a box's owned mark, on the test shop: the tab the window opens on, the
// order Esc closes things in, the menu state it opens and gives the menu back in, and the mark a box
// shows as its item is bought, worn and sold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "menu/ShopBoxMark.h"
#include "menu/ShopWindow.h"
#include "support/TestShop.h"

namespace hh {
namespace {

class ShopWindowTest : public ::testing::Test {
  protected:
    ShopWindowTest() {
        shop.Build();
        shop.shopUI->CloseShop();
        glue = &shop.window->AddComponent<ShopWindow>(
            ShopWindow::Links{.gameState = state, .soundData = sounds});
        glue->shop = shop.shopUI;
        glue->menuDialogue = menu;
        glue->dialogue = *shop.dialogueWindow;
        state.SetMainMenuState();
    }
    [[nodiscard]] std::vector<std::string> ShownTabs() {
        std::vector<std::string> shown;
        shop.ForEachKind([&](testing::TestShopKind& k) {
            if (k.tab->activeInHierarchy()) shown.push_back(k.tab->name);
        });
        return shown;
    }
    void PressTab(AccessoryKind kind) { glue->OpenTabOf(shop.kind(kind).manager); }

    testing::TestShop shop;
    GameStatesAsset state;
    SoundDataAsset sounds;
    GameObject& menu = shop.scene.CreateGameObject("MainMenuDialogue");
    ShopWindow* glue = nullptr;
};

TEST_F(ShopWindowTest, TheWindowOpensOnTheHatsFirstAndThenOnTheTabLastOpen) {
    glue->Open();
    EXPECT_TRUE(shop.window->activeSelf());
    EXPECT_FALSE(menu.activeSelf()) << "the menu's panel hides under the shop";
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"HatPage"});

    PressTab(AccessoryKind::Belt);
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"BeltPage"});
    glue->Close();
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_TRUE(ShownTabs().empty());
    glue->Open();
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"BeltPage"});
}

TEST_F(ShopWindowTest, EscClosesTheDialogueFirstAndThenTheWindow) {
    glue->Open();
    shop.Open(shop.hats.BoxAt(0));
    ASSERT_TRUE(shop.dialogueWindow->activeSelf());

    glue->Back();
    EXPECT_FALSE(shop.dialogueWindow->activeSelf());
    EXPECT_TRUE(shop.window->activeSelf());
    glue->Back();
    EXPECT_FALSE(shop.window->activeSelf());
    EXPECT_TRUE(menu.activeSelf());
    glue->Back();  // nothing left to close
    EXPECT_FALSE(shop.window->activeSelf());
}

TEST_F(ShopWindowTest, OutsideTheMenuTheShopDoesNotOpenAndClosingGivesNoMenuBack) {
    state.SetGamePlayState();
    glue->Open();
    EXPECT_FALSE(shop.window->activeSelf());
    EXPECT_TRUE(menu.activeSelf());

    state.SetMainMenuState();
    glue->Open();
    state.SetGamePlayState();  // Play pressed while the shop was up
    glue->Close();
    EXPECT_FALSE(shop.window->activeSelf());
    EXPECT_FALSE(menu.activeSelf()) << "the run is starting: the menu stays down";
}

// A box's mark, per kind: the price line for an item on sale, OWNED for one owned, EQUIPPED with the
// tick for the one the kind's selection names; redrawn on the kind's re-sort and on the menu's redraw.
class ShopBoxMarkTest : public testing::ShopKindTest<> {
  protected:
    ShopBoxMarkTest() {
        shop.Build();
        GameObject& box = k.BoxAt(0)->gameObject();
        // Wired before it first wakes, as the shop's box template does.
        shop.scene.BeginBatch();
        priceLine = &box.CreateChild("PriceLine");
        mark = &box.CreateChild("OwnedMark");
        tick = &box.CreateChild("Tick");
        text = &testing::AddText(box, "MarkText");
        marks = &box.AddComponent<ShopBoxMark>(
            ShopBoxMark::Links{.keys = shop.keys, .sortEvent = k.sortEvent, .redraw = shop.update});
        marks->priceLine = *priceLine;
        marks->mark = *mark;
        marks->markText = text;
        marks->tick = *tick;
        marks->ownedColour = kOwned;
        marks->equippedColour = kEquipped;
        shop.scene.EndBatch();
    }
    // What the box shows: "price", or the mark's text with "+tick" when the tick is up.
    [[nodiscard]] std::string Shown() const {
        if (priceLine->activeSelf() == mark->activeSelf()) return "price and mark together";
        if (priceLine->activeSelf()) return "price";
        return text->text + (tick->activeSelf() ? "+tick" : "");
    }

    static constexpr glm::vec4 kOwned{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kEquipped{0.0f, 1.0f, 0.0f, 1.0f};
    GameObject* priceLine = nullptr;
    GameObject* mark = nullptr;
    GameObject* tick = nullptr;
    Text* text = nullptr;
    ShopBoxMark* marks = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Kinds, ShopBoxMarkTest, ::testing::ValuesIn(kAccessoryKinds), testing::KindName<>);

TEST_P(ShopBoxMarkTest, TheMarkFollowsOwnershipAndTheKindsSelection) {
    marks->Refresh();
    EXPECT_EQ(Shown(), "price");

    k.SetOwned(0, true);
    k.Sort();
    EXPECT_EQ(Shown(), "OWNED");
    EXPECT_EQ(text->color, kOwned);

    shop.keys.SetWorn(kind(), k.Id(0));
    shop.update.Raise(&shop.character);
    EXPECT_EQ(Shown(), "EQUIPPED+tick");
    EXPECT_EQ(text->color, kEquipped);

    // Another kind wearing an item of the same id does not mark this one.
    for (AccessoryKind other : kAccessoryKinds) {
        if (other != kind()) shop.keys.SetWorn(other, k.Id(0));
    }
    shop.keys.SetWorn(kind(), k.Id(1));
    k.Sort();
    EXPECT_EQ(Shown(), "OWNED");

    k.SetOwned(0, false);
    k.Sort();
    EXPECT_EQ(Shown(), "price");
}

}  // namespace
}  // namespace hh
