// The menus, the shop, the panels and the pop-ups answer presses with sound, through the real game on a
// recording audio backend: a press clicks as it goes down, a panel swishes in as it opens and out as it
// closes, and with the sound setting off the same cues start silent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessGame.h"
#include "support/RecordingAudioBackend.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kFps = testing::HeadlessGame::kFps;

struct Press {
    const char* what;
    std::function<void(testing::HeadlessGame&)> reach;  // from the menu to where the button shows
    const char* button;
    std::vector<std::string> cues;  // started by the press, in order, music left out
};

void IntoRun(testing::HeadlessGame& g) {
    ASSERT_TRUE(g.Tap("PlayButton"));
    ASSERT_GT(g.StepUntil([&] { return g.FindActive("PauseButton") != nullptr; }, 2 * kFps), 0);
    g.Settle();
}
void Open(testing::HeadlessGame& g, const char* button) {
    ASSERT_TRUE(g.Tap(button));
    g.Settle();
}

const std::vector<Press> kPresses = {
    {"settings opens", [](testing::HeadlessGame&) {}, "SettingsButton", {"click", "panel"}},
    {"a setting", [](testing::HeadlessGame& g) { Open(g, "SettingsButton"); }, "VibrationToggle", {"click"}},
    {"settings closes",
     [](testing::HeadlessGame& g) { Open(g, "SettingsButton"); },
     "CloseButton",
     {"click", "panel close"}},
    {"the daily table opens", [](testing::HeadlessGame&) {}, "DailyTableButton", {"click", "panel"}},
    {"the daily table closes",
     [](testing::HeadlessGame& g) { Open(g, "DailyTableButton"); },
     "DailyTableCloseButton",
     {"click", "panel close"}},
    // The shop's buttons click as they act, after the swish of what they open.
    {"the shop opens", [](testing::HeadlessGame&) {}, "ShopButton", {"panel", "click"}},
    {"the shop closes",
     [](testing::HeadlessGame& g) { Open(g, "ShopButton"); },
     "ShopCloseButton",
     {"panel close", "click"}},
    {"the dialogue opens",
     [](testing::HeadlessGame& g) { Open(g, "ShopButton"); },
     "HatBox",
     {"panel", "click"}},
    {"Play", [](testing::HeadlessGame&) {}, "PlayButton", {"click"}},
    {"pause", IntoRun, "PauseButton", {"click", "panel"}},
    {"resume",
     [](testing::HeadlessGame& g) {
         IntoRun(g);
         Open(g, "PauseButton");
     },
     "ResumeButton",
     {"click", "panel close"}},
};

class UiCuesScenario : public ::testing::Test {
  protected:
    void Launch(bool soundOn) {
        auto owned = std::make_unique<testing::RecordingAudioBackend>(32);
        device = owned.get();
        game = std::make_unique<testing::HeadlessGame>(
            folder.Path(), testing::HeadlessGameOptions{.audio = std::move(owned)});
        game->keys().SetSettingSound(soundOn ? 1 : 0);
        game->ToMenu();
    }
    // The cues started since `from`, music and the run's own sounds left out.
    [[nodiscard]] std::vector<testing::RecordingAudioBackend::Started> CuesSince(size_t from) const {
        std::vector<testing::RecordingAudioBackend::Started> out;
        for (size_t i = from; i < device->started().size(); ++i) {
            const auto& s = device->started()[i];
            if (s.clip == "click" || s.clip == "panel" || s.clip == "panel close") out.push_back(s);
        }
        return out;
    }

    testing::TempFolder folder;
    testing::RecordingAudioBackend* device = nullptr;
    std::unique_ptr<testing::HeadlessGame> game;
};

TEST_F(UiCuesScenario, EveryPressClicksAndEveryPanelSwishesInAndOut) {
    for (const Press& p : kPresses) {
        SCOPED_TRACE(p.what);
        Launch(true);
        p.reach(*game);
        const size_t before = device->started().size();
        ASSERT_TRUE(game->Tap(p.button));
        std::vector<std::string> heard;
        for (const auto& s : CuesSince(before)) {
            heard.push_back(s.clip);
            EXPECT_GT(s.volume, 0.0f) << s.clip << " is heard";
        }
        EXPECT_EQ(heard, p.cues);
        game.reset();
    }
}

TEST_F(UiCuesScenario, WithTheSoundOffTheCuesStartSilent) {
    Launch(false);
    const size_t before = device->started().size();
    ASSERT_TRUE(game->Tap("SettingsButton"));
    ASSERT_TRUE(game->Tap("CloseButton"));
    const auto cues = CuesSince(before);
    ASSERT_EQ(cues.size(), 4u) << "click, swish in, click, swish out";
    for (const auto& s : cues) EXPECT_EQ(s.volume, 0.0f) << s.clip;
}

}  // namespace
}  // namespace hh
