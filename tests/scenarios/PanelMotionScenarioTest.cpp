// Panels open with a short ease through the real game: on the frame after the press a panel is drawn
// smaller than it rests, 250 ms later it stands whole and still, and its buttons answer throughout;
// the carousel's model slides in from the side it was paged to and settles on the pedestal.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kFps = testing::HeadlessGame::kFps;

struct Opening {
    const char* what;
    std::function<void(testing::HeadlessGame&)> reach;  // from the menu to where the panel opens
    const char* open;                                   // the button that opens it
    const char* panel;                                  // the object that eases in
    const char* close;                                  // a button on it that closes it
};

const std::vector<Opening> kOpenings = {
    {"settings", [](testing::HeadlessGame&) {}, "SettingsButton", "Card", "CloseButton"},
    {"shop", [](testing::HeadlessGame&) {}, "ShopButton", "ShopPanel", "ShopCloseButton"},
    {"pause",
     [](testing::HeadlessGame& g) {
         ASSERT_TRUE(g.Tap("PlayButton"));
         ASSERT_GT(g.StepUntil([&] { return g.FindActive("PauseButton") != nullptr; }, 2 * kFps), 0);
         g.Step(kFps);
     },
     "PauseButton", "Card", "ResumeButton"},
};

TEST(PanelMotionScenario, APanelEasesInWithin250MsAndItsButtonsAnswerAllAlong) {
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.what);
        testing::TempFolder folder;
        testing::HeadlessGame game(folder.Path());
        game.ToMenu();
        o.reach(game);
        ASSERT_TRUE(game.Tap(o.open));  // the press's last frame is the panel's first
        const std::optional<PixelRect> first = game.RectOf(o.panel);
        ASSERT_TRUE(first.has_value());
        game.Step(kFps / 4);  // 250 ms
        const std::optional<PixelRect> shown = game.RectOf(o.panel);
        ASSERT_TRUE(shown.has_value());
        EXPECT_LT(first->width, 0.97f * shown->width) << "not whole at its first frame";
        EXPECT_FALSE(Tween::IsTweening(game.FindActive(o.panel)->transform())) << "the ease is over";
        game.Step(2);
        const std::optional<PixelRect> later = game.RectOf(o.panel);
        EXPECT_FLOAT_EQ(later->width, shown->width) << "and it stays whole";

        // Closed halfway through a second opening: the press answers at once.
        ASSERT_TRUE(game.Tap(o.close));
        EXPECT_EQ(game.FindActive(o.close), nullptr);
        ASSERT_TRUE(game.Tap(o.open));
        ASSERT_TRUE(game.Tap(o.close)) << "pressable while it eases in";
        EXPECT_EQ(game.FindActive(o.close), nullptr);
    }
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
