// The pause and settings panels as a player sees them, rendered through the real scenes by the GL
// renderer: each panel's title band and buttons in their colours on the card, over the dimmed screen.
// With HH_SCREENSHOT_DIR set, the two pictures are also written there (pause.png, settings.png).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "character/AccessoryKind.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "platform/device/Random.h"
#include "platform/render/gl/RenderTestContext.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;

// A point inside `rect`, as fractions of its size from its top-left corner.
glm::u8vec4 At(const RgbaImage& image, const PixelRect& rect, float fx, float fy) {
    return image.At(static_cast<int>(rect.x + rect.width * fx), static_cast<int>(rect.y + rect.height * fy));
}

bool Green(glm::u8vec4 p) {
    const int r = p.x, g = p.y, b = p.z;
    return g > 90 && g > r + 40 && g > b + 40;
}
bool Blue(glm::u8vec4 p) {
    const int r = p.x, b = p.z;
    return b > 150 && b > r + 90;
}
bool Red(glm::u8vec4 p) {
    const int r = p.x, g = p.y, b = p.z;
    return r > 170 && r > g + 90 && r > b + 90;
}
bool Grey(glm::u8vec4 p) {
    const int r = p.x, g = p.y, b = p.z;
    return r > 50 && r < 140 && std::abs(r - b) < 30 && std::abs(r - g) < 20;
}
// Each channel at most `fraction` of what it was.
bool Dimmed(glm::u8vec4 now, glm::u8vec4 before, float fraction) {
    for (int c = 0; c < 3; ++c) {
        if (static_cast<float>(now[c]) > static_cast<float>(before[c]) * fraction + 2.0f) return false;
    }
    return true;
}

class PanelsRenderTest : public test::GlRendererTest {
  protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        Random::Shared().Seed(7);
    }
    static void SaveIfAsked(const RgbaImage& image, const std::string& name) {
        const char* dir = std::getenv("HH_SCREENSHOT_DIR");
        if (dir == nullptr || *dir == '\0') return;
        std::string error;
        EXPECT_TRUE(image.SavePng((std::filesystem::path(dir) / name).string(), error)) << error;
    }

    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
};

TEST_F(PanelsRenderTest, TheSettingsPanelShowsItsTogglesOverTheDimmedMenu) {
    HeadlessGame game(folder.Path(), {.renderer = renderer_});
    game.ToMenu();
    const PixelRect play = *game.RectOf("PlayButton");
    const glm::u8vec4 playLit = At(renderer_->ReadPixels(), play, 0.1f, 0.5f);
    ASSERT_TRUE(Green(playLit));

    ASSERT_TRUE(game.Tap("SettingsButton"));
    ASSERT_TRUE(game.Tap("VibrationToggle"));  // one off, to show both looks
    game.Step();
    const RgbaImage shot = renderer_->ReadPixels();
    SaveIfAsked(shot, "settings.png");

    EXPECT_TRUE(Blue(At(shot, *game.RectOf("Header"), 0.08f, 0.5f))) << "the title band";
    for (const char* on : {"SoundToggle", "AutoPauseToggle"})
        EXPECT_TRUE(Green(At(shot, *game.RectOf(on), 0.12f, 0.5f))) << on;
    EXPECT_TRUE(Grey(At(shot, *game.RectOf("VibrationToggle"), 0.12f, 0.5f)));
    EXPECT_FALSE(Green(At(shot, play, 0.1f, 0.5f))) << "the menu is covered: the panel is opaque";
}

TEST_F(PanelsRenderTest, ThePausePanelShowsResumeAndQuitOverTheDimmedRun) {
    HeadlessGame game(folder.Path(), {.renderer = renderer_});
    game.ToMenu();
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(5 * HeadlessGame::kFps);
    const PixelRect jump = *game.RectOf("JumpButton");
    const glm::u8vec4 jumpLit = At(renderer_->ReadPixels(), jump, 0.05f, 0.5f);
    ASSERT_TRUE(Blue(jumpLit));

    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step();
    const RgbaImage shot = renderer_->ReadPixels();
    SaveIfAsked(shot, "pause.png");

    // The pause panel's own header, not a pop-up's.
    const PixelRect header = *game.RectOf("Header");
    EXPECT_TRUE(Blue(At(shot, header, 0.08f, 0.5f)));
    EXPECT_TRUE(Green(At(shot, *game.RectOf("ResumeButton"), 0.06f, 0.5f)));
    EXPECT_TRUE(Red(At(shot, *game.RectOf("QuitButton"), 0.06f, 0.5f)));
    EXPECT_TRUE(Dimmed(At(shot, jump, 0.05f, 0.5f), jumpLit, 0.6f)) << "the run under the panel";
}

TEST_F(PanelsRenderTest, TheRunHudShowsTheHaulAndPacksTheBottleButtonsThatAreLeft) {
    HeadlessGame game(folder.Path(), {.renderer = renderer_});
    // A belt of two stamina and two boost bottles.
    game.keys().SetWorn(AccessoryKind::Belt, 3);
    game.ToMenu();
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(4 * HeadlessGame::kFps);
    ASSERT_NE(game.FindActive("DrinkBoastBottle"), nullptr);
    EXPECT_EQ(game.Text("Count"), "2") << "the badge of the first button";
    // The boost bottle drunk twice: its drink button goes, and the other three close up in the middle.
    ASSERT_TRUE(game.Tap("DrinkBoastBottle"));
    ASSERT_TRUE(game.Tap("DrinkBoastBottle"));
    game.Step(HeadlessGame::kFps);
    EXPECT_EQ(game.FindActive("DrinkBoastBottle"), nullptr);
    const PixelRect drink = *game.RectOf("DrinkStaminaBottle");
    const PixelRect toss = *game.RectOf("ThrowStaminaBottle");
    const PixelRect tossBoost = *game.RectOf("ThrowBoastBottle");
    const float gap = toss.x - (drink.x + drink.width);
    EXPECT_GT(gap, 0.0f);
    EXPECT_LT(gap, drink.width * 0.25f) << "packed, no slot left empty between them";
    EXPECT_NEAR(tossBoost.x - (toss.x + toss.width), gap, 0.5f);
    EXPECT_NEAR((drink.x + tossBoost.x + tossBoost.width) * 0.5f, 270.0f, 2.0f) << "centred";

    // The load the gauge shows, as a figure beside it.
    EXPECT_EQ(game.Text("CarriedCoins"), std::to_string(game.assets.single<PlayersContainerAsset>()
                                                            .players.front()
                                                            ->playerCredentials.StrengthOfHoldingCoins));
    const RgbaImage shot = renderer_->ReadPixels();
    SaveIfAsked(shot, "run-hud.png");
    // The labels sit inside their circles.
    const PixelRect label = *game.RectOf("Action");
    EXPECT_GE(label.x, drink.x + drink.width * 0.1f);
    EXPECT_LE(label.x + label.width, drink.x + drink.width * 0.9f);
}

}  // namespace
}  // namespace hh
