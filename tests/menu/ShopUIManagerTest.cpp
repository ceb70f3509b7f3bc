/*
 * Checks how the shop swaps button pictures and how its tabs exclude one another. The first test
 * drives the static sprite setter on a lone image; the others use a complete test shop and observe
 * it through two lists, the pages that are active and the buttons that carry the selected sprite.
 * Comparing whole lists catches a tab left open as well as one that failed to open. Opening the
 * window and opening a tab are separate steps, and closing the window forgets the tab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/ShopUIManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/TestShop.h"

namespace hh {
namespace {

// The image is given a wide sprite and then a small one, so the size has to shrink as well as
// grow.
TEST(ShopUIManagerTest, AdjustSpriteSetsTheSpriteAndTheImageTakesItsNativeSize) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject& button = scene.CreateGameObjectWith<RectTransform>("Button");
    auto& rect = dynamic_cast<RectTransform&>(button.transform());
    // Matches neither sprite, so the first size check cannot pass by chance.
    rect.sizeDelta = {10.0f, 10.0f};
    auto& image = button.AddComponent<Image>();
    const Sprite wide{"Wide", {300.0f, 120.0f}};
    const Sprite small{"Small", {40.0f, 50.0f}};

    ShopUIManager::AdjustSprite(&image, &wide);
    EXPECT_EQ(image.sprite, &wide);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(300.0f, 120.0f));
    ShopUIManager::AdjustSprite(&image, &small);
    EXPECT_EQ(image.sprite, &small);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(40.0f, 50.0f));

    // No sprite: the picture goes, the size stays.
    ShopUIManager::AdjustSprite(&image, nullptr);
    // With no sprite there is no native size to take, so the last one, 40 by 50, is kept instead
    // of collapsing to zero.
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(40.0f, 50.0f));
    ShopUIManager::AdjustSprite(nullptr, &wide);  // no image: nothing to do
}

// The shop window on a scene with all five tabs.
class ShopTabsTest : public ::testing::Test {
  protected:
    ShopTabsTest() { shop.Build(); }

    // The names of the tab pages that are shown, and whether each shown tab's button looks selected.
    std::vector<std::string> ShownTabs() {
        // Reads each page's own active flag and not that of its parents, so it reports tabs
        // correctly even while the window is closed.
        std::vector<std::string> shown;
        shop.ForEachKind([&](testing::TestShopKind& k) {
            if (!k.tab->activeSelf()) return;
            shown.push_back(k.tab->name);
        });
        return shown;
    }
    std::vector<std::string> SelectedLooks() {
        std::vector<std::string> selected;
        // A button counts as selected by the address of its sprite, so a copy with the same look
        // would not match.
        for (const ShopUIManager::shopButtonsCredentials& r : ui().ShopButtonCredentials) {
            if (r.btnImage->sprite == &shop.tabOn) selected.push_back(r.btnImage->gameObject().name);
        }
        return selected;
    }
    ShopUIManager& ui() { return *shop.shopUI; }

    testing::TestShop shop;
};

// Runs all 25 ordered pairs of the five tabs. Reopening the tab already open is among them, which
// would expose a version that toggles.
TEST_F(ShopTabsTest, OpeningATabShowsExactlyThatTabWithItsButtonSelected) {
    struct Case {
        AccessoryKind open;
        const char* page;
        const char* button;
    };
    const Case cases[] = {
        {AccessoryKind::Hat, "HatPage", "HatTab"},
        {AccessoryKind::Shoe, "ShoePage", "ShoeTab"},
        {AccessoryKind::Glove, "GlovePage", "GloveTab"},
        {AccessoryKind::Backpack, "BackpackPage", "BackpackTab"},
        {AccessoryKind::Belt, "BeltPage", "BeltTab"},
    };
    // From every tab to every other one, including itself.
    for (const Case& from : cases) {
        for (const Case& to : cases) {
            ui().OpenKindShop(from.open);
            ui().OpenKindShop(to.open);
            EXPECT_EQ(ShownTabs(), std::vector<std::string>{to.page}) << from.page << " to " << to.page;
            EXPECT_EQ(SelectedLooks(), std::vector<std::string>{to.button}) << from.page << " to " << to.page;
        }
    }
    // Through the shared sprite setter: an unselected tab takes its sprite's size.
    EXPECT_EQ(dynamic_cast<RectTransform&>(ui().Tab(AccessoryKind::Hat).btnImage->transform()).sizeDelta,
              shop.tabOff.nativeSize);
}

TEST_F(ShopTabsTest, OpeningTheShopKeepsTheOpenTabAndClosingItClosesEveryTab) {
    // Brings the shop to a known state first, with the window, the pages and the selected looks
    // all off.
    ui().CloseShop();
    EXPECT_FALSE(shop.window->activeSelf());
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_TRUE(SelectedLooks().empty());

    ui().OpenShop();
    EXPECT_TRUE(shop.window->activeSelf());
    // The window alone shows no page; a caller that wants one has to open a tab as well.
    EXPECT_TRUE(ShownTabs().empty());
    ui().OpenKindShop(AccessoryKind::Glove);
    // Opening again while the window is up must not reset the glove tab.
    ui().OpenShop();
    EXPECT_EQ(ShownTabs(), std::vector<std::string>{"GlovePage"});

    ui().CloseShop();
    ui().OpenShop();
    // The glove tab was open before closing, so an empty list shows that the choice is not carried
    // over.
    EXPECT_TRUE(ShownTabs().empty());
}

}  // namespace
}  // namespace hh
