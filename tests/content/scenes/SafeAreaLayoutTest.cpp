// The UI holds in any window: laid out at 540 x 960, 1080 x 1920, 390 x 844 and 1280 x 720, every drawn
// rectangle of the menu and of the run HUD stays within the portrait safe area (the reference width,
// centred, at the window's UI scale) and no two buttons overlap.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;

struct Window {
    int width, height;
};

class SafeAreaLayoutTest : public ::testing::TestWithParam<Window> {
  protected:
    void SetUp() override { Random::Shared().Seed(7); }

    void ExpectHeld(HeadlessGame& game, const char* screen) {
        const glm::vec2 size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        const float scale = std::min(size.x / 1080.0f, size.y / 1920.0f);
        const float safeWidth = std::min(size.x, 1080.0f * scale);
        const float left = (size.x - safeWidth) * 0.5f, right = left + safeWidth;
        UiLayout layout;
        layout.Build(game.scene(), size);
        ASSERT_GT(layout.elements().size(), 10u);
        for (const UiElement& e : layout.elements()) {
            if (e.colour.w < 0.01f) continue;
            const std::string what = fmt::format("{} {}", screen, e.graphic->gameObject().name);
            EXPECT_GE(e.rect.x, left - 1.0f) << what;
            EXPECT_LE(e.rect.x + e.rect.width, right + 1.0f) << what;
            EXPECT_GE(e.rect.y, -1.0f) << what;
            EXPECT_LE(e.rect.y + e.rect.height, size.y + 1.0f) << what;
        }
        std::vector<std::pair<std::string, PixelRect>> buttons;
        for (const Button* button : game.scene().FindObjectsOfType<Button>()) {
            if (!button->isActiveAndEnabled() || button->graphic() == nullptr) continue;
            for (const UiElement& e : layout.elements()) {
                if (e.graphic == button->graphic()) buttons.emplace_back(button->gameObject().name, e.rect);
            }
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const PixelRect& a = buttons[i].second;
                const PixelRect& b = buttons[j].second;
                const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                   a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                EXPECT_TRUE(apart) << screen << ": " << buttons[i].first << " overlaps " << buttons[j].first;
            }
        }
    }

    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
};

TEST_P(SafeAreaLayoutTest, MenuAndRunHudStayInTheSafeAreaWithoutOverlappingButtons) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ExpectHeld(game, "menu");
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(4 * HeadlessGame::kFps);
    ExpectHeld(game, "run");
}

INSTANTIATE_TEST_SUITE_P(Windows, SafeAreaLayoutTest,
                         ::testing::Values(Window{540, 960}, Window{1080, 1920}, Window{390, 844},
                                           Window{1280, 720}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return fmt::format("w{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace hh
