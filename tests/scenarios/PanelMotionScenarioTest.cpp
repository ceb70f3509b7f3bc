// Panels come and go with motion through the real game: on the frame after the press a panel is drawn
// smaller than it rests and 250 ms later it stands whole and still; closed, it shrinks away for at most
// 250 ms and is gone, taking no press meanwhile, and opened again on its way out it turns back. The
// menu's panels slide off the screen's edges when a run starts or the shop opens (behind the run's HUD)
// and slide back when the shop closes; the carousel's model slides in from the side it was paged to.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "presentation/PanelMotion.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kFps = testing::HeadlessGame::kFps;

struct Opening {
    const char* what;
    std::function<void(testing::HeadlessGame&)> reach;  // from the menu to where the panel opens
    std::function<void(testing::HeadlessGame&)> open;   // a press that opens it
    const char* root;                                   // what its manager shows and hides
    const char* panel;                                  // what grows and shrinks
    const char* close;                                  // a button on it that closes it
    const char* content;                                // drawn on it until it is gone
};

auto TapOn(const char* name) {
    return [name](testing::HeadlessGame& g) { ASSERT_TRUE(g.Tap(name)); };
}
auto KeyOf(Key key) {
    return [key](testing::HeadlessGame& g) { g.PressKey(key); };
}

const std::vector<Opening> kOpenings = {
    {"settings", [](testing::HeadlessGame&) {}, TapOn("SettingsButton"), "SettingsDialogue", "Card",
     "CloseButton", "SoundToggle"},
    {"daily table", [](testing::HeadlessGame&) {}, KeyOf(Key::T), "DailyTableDialogue", "Card",
     "DailyTableCloseButton", "DailyTableEmpty"},
    // The shop's button is on the menu, which slides back as the shop goes: S opens it again.
    {"shop", [](testing::HeadlessGame&) {}, KeyOf(Key::S), "ShopDialogue", "ShopPanel", "ShopCloseButton",
     "HatBox"},
    {"dialogue",
     [](testing::HeadlessGame& g) {
         g.PressKey(Key::S);
         g.Settle();
     },
     TapOn("HatBox"), "BuyAndSellDialogue", "Card", "DialogueCloseButton", "BuyAndSellButton"},
    {"pause",
     [](testing::HeadlessGame& g) {
         ASSERT_TRUE(g.Tap("PlayButton"));
         ASSERT_GT(g.StepUntil([&] { return g.FindActive("PauseButton") != nullptr; }, 2 * kFps), 0);
         g.Step(kFps);
     },
     TapOn("PauseButton"), "PauseDialogue", "Card", "ResumeButton", "QuitButton"},
};

TEST(PanelMotionScenario, APanelComesAndGoesWithin250MsAndAnswersOnlyWhileItStays) {
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.what);
        testing::TempFolder folder;
        testing::HeadlessGame game(folder.Path());
        game.ToMenu();
        o.reach(game);
        o.open(game);  // the press's last frame is the panel's first
        const std::optional<PixelRect> first = game.RectOf(o.panel);
        ASSERT_TRUE(first.has_value());
        game.Step(kFps / 4);  // 250 ms
        const std::optional<PixelRect> shown = game.RectOf(o.panel);
        ASSERT_TRUE(shown.has_value());
        EXPECT_LT(first->width, 0.97f * shown->width) << "not whole at its first frame";
        const auto* motion = game.FindActive(o.root)->GetComponent<PanelMotion>();
        ASSERT_NE(motion, nullptr);
        EXPECT_FALSE(motion->moving()) << "the way in is over";
        game.Step(2);
        EXPECT_FLOAT_EQ(game.RectOf(o.panel)->width, shown->width) << "and it stays whole";

        // Closed: still drawn for a moment, shrinking, but already deaf to presses.
        ASSERT_TRUE(game.Tap(o.close));
        game.Step(kFps / 20);
        const std::optional<PixelRect> leaving = game.RectOf(o.panel);
        ASSERT_TRUE(leaving.has_value()) << "it does not vanish in one frame";
        EXPECT_LT(leaving->width, shown->width);
        EXPECT_TRUE(game.RectOf(o.content).has_value()) << o.content << " leaves with the panel";
        GameObject* close = game.FindActive(o.close);
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->GetComponent<Button>()->Press()) << "a closing panel takes no press";
        game.Step(kFps / 4);
        EXPECT_EQ(game.FindActive(o.root), nullptr) << "gone within 250 ms";

        // Opened again on its way out: it turns back, stays, and answers.
        o.open(game);
        ASSERT_TRUE(game.Tap(o.close));
        game.Step(2);
        o.open(game);
        game.Step(kFps / 2);
        ASSERT_NE(game.FindActive(o.root), nullptr) << "reopened halfway out";
        EXPECT_FLOAT_EQ(game.RectOf(o.panel)->width, shown->width);
        ASSERT_TRUE(game.Tap(o.close)) << "pressable again";
        game.Settle();
        EXPECT_EQ(game.FindActive(o.root), nullptr);
    }
}

// The centre of a named rectangle, in screen pixels (y down).
glm::vec2 CentreOf(testing::HeadlessGame& game, const char* name) {
    const std::optional<PixelRect> r = game.RectOf(name);
    EXPECT_TRUE(r.has_value()) << name;
    return r ? glm::vec2(r->x + r->width / 2, r->y + r->height / 2) : glm::vec2(0.0f);
}

TEST(PanelMotionScenario, TheMenuSlidesAwayForTheShopAndTheRunAndBackWhenTheShopCloses) {
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    const glm::vec2 title = CentreOf(game, "Title");
    const glm::vec2 play = CentreOf(game, "PlayButton");

    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(kFps / 8);
    EXPECT_LT(CentreOf(game, "Title").y, title.y - 20.0f) << "the title goes up";
    EXPECT_GT(CentreOf(game, "PlayButton").y, play.y + 20.0f) << "Play goes down";
    game.Settle();
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr);

    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Step(3);
    EXPECT_GT(CentreOf(game, "PlayButton").y, play.y + 20.0f) << "Play comes back from below";
    game.Settle();
    EXPECT_EQ(CentreOf(game, "Title"), title);
    EXPECT_EQ(CentreOf(game, "PlayButton"), play);

    // Play: the menu stays through the run's start and then slides off.
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("GamePlayDialogue") != nullptr; }, kFps), 0);
    game.Step(kFps / 8);
    ASSERT_NE(game.FindActive("MainMenuDialogue"), nullptr) << "sliding, not cut";
    EXPECT_LT(CentreOf(game, "Title").y, title.y - 20.0f);
    game.Step(kFps / 8);
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr) << "gone within 250 ms";
}

// True when `object` lies under an object of this name.
bool Under(const GameObject& object, const char* name) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().name == name) return true;
    }
    return false;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y;
}

// As a run begins the HUD shows while the menu's panels are still sliding off: on every frame of the
// slide they pass behind the HUD (the stats panel goes down across JUMP and TURN BACK), never over it.
TEST(PanelMotionScenario, TheMenuSlidingOffAsTheRunBeginsPassesBehindTheHud) {
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("GamePlayDialogue") != nullptr; }, kFps), 0);
    int slidFrames = 0;
    int crossings = 0;  // menu pieces drawn across a HUD button, over or under it
    for (int frame = 0; frame < kFps && game.FindActive("MainMenuDialogue") != nullptr; ++frame) {
        ++slidFrames;
        UiLayout layout;
        layout.Build(game.scene(), game.input->ui().screenSize);
        const std::vector<UiElement>& elements = layout.elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const UiElement& hud = elements[i];
            if (hud.colour.w < 0.01f || !Under(hud.graphic->gameObject(), "GamePlayDialogue")) continue;
            const bool button = hud.graphic->gameObject().GetComponent<Button>() != nullptr;
            for (size_t j = 0; j < elements.size(); ++j) {
                const UiElement& menu = elements[j];
                if (menu.colour.w < 0.01f || !Under(menu.graphic->gameObject(), "MainMenuDialogue")) continue;
                if (!Overlap(hud.rect, menu.rect)) continue;
                if (button) ++crossings;
                EXPECT_LT(j, i) << "frame " << frame << ": the menu's " << menu.graphic->gameObject().name
                                << " is drawn over the HUD's " << hud.graphic->gameObject().name;
            }
        }
        game.Step();
    }
    EXPECT_GT(slidFrames, 2) << "the menu slides rather than cuts";
    EXPECT_GT(crossings, 0) << "the slide passes across the HUD's buttons";
    EXPECT_EQ(game.FindActive("MainMenuDialogue"), nullptr);
}

TEST(PanelMotionScenario, TheCarouselSlidesTheNextCharacterInAndSettles) {
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    GameObject* model = game.FindActive("MainMenuPlayerFbxObject");
    ASSERT_NE(model, nullptr);
    const glm::vec3 rest = model->transform().localPosition();
    ASSERT_TRUE(game.Tap("NextButton"));
    const float away = glm::distance(model->transform().localPosition(), rest);
    EXPECT_GT(away, 0.3f) << "the next character comes in from the side";
    game.Step(kFps / 4);
    EXPECT_LT(glm::distance(model->transform().localPosition(), rest), 1e-4f) << "and stands on the pedestal";
    // Paging back brings it in from the other side.
    ASSERT_TRUE(game.Tap("PreviousButton"));
    const glm::vec3 back = model->transform().localPosition() - rest;
    ASSERT_TRUE(game.Tap("NextButton"));
    const glm::vec3 forth = model->transform().localPosition() - rest;
    EXPECT_LT(glm::dot(back, forth), 0.0f);
}

}  // namespace
}  // namespace hh
