// The table of the days' best hauls in the main menu: opened by its button (tap, T, or a controller's
// Back) and closed by CLOSE, Esc or B; it lists the stored days newest first with today's in gold, and
// leaves out days older than 30, days to come and entries that are not a day and a haul.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/UiKit.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"
#include "track/DailyCourseAsset.h"

namespace hh {
namespace {

constexpr const char* kToday = "2026-01-15";

class DailyTableUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.assets.single<DailyCourseAsset>().today = kToday;
        game.ToMenu();
    }
    // The shown rows, top to bottom, each as "date haul".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < DailyCourseAsset::kDaysKept; ++i) {
            const std::string n = std::to_string(i);
            if (game.FindActive("DailyTableRow" + n) == nullptr) continue;
            rows.push_back(game.Text("DailyTableDate" + n) + " " + game.Text("DailyTableHaul" + n));
        }
        return rows;
    }
    glm::vec4 DateColour(int row) {
        GameObject* date = game.FindActive("DailyTableDate" + std::to_string(row));
        return date != nullptr ? date->GetComponent<Text>()->color : glm::vec4(0.0f);
    }
    bool Open() { return game.FindActive("DailyTableDialogue") != nullptr; }

    testing::TempFolder folder;
    testing::HeadlessGame game{folder.Path()};
};

TEST_F(DailyTableUITest, ListsTheStoredDaysNewestFirstAndDropsThoseOlderThanThirty) {
    game.store->SetString(DailyCourseAsset::kBestKey,
                          R"({"2025-12-16":70,"2025-12-17":9,"2026-01-03":5,"2026-01-15":32,)"
                          R"("2025-06-01":99,"2026-01-20":50,"not a day":4,"2026-01-10":"many",)"
                          R"("2026-01-11":-3,"2026-01-12":0})");
    ASSERT_TRUE(game.Tap("DailyTableButton"));
    ASSERT_TRUE(Open());
    // 2025-12-17 is the 30th day back counting today; 2025-12-16 is the 31st.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"2026-01-15 32", "2026-01-12 0", "2026-01-03 5", "2025-12-17 9"}));
    EXPECT_EQ(DateColour(0), Palette::kGold) << "today's row";
    EXPECT_EQ(DateColour(1), Palette::kLabel);
    EXPECT_EQ(game.FindActive("DailyTableEmpty"), nullptr);

    // Read again at each opening: a haul banked meanwhile shows, a day that aged out goes.
    ASSERT_TRUE(game.Tap("DailyTableCloseButton"));
    game.Settle();  // panels come and go with their motion
    EXPECT_FALSE(Open());
    game.store->SetString(DailyCourseAsset::kBestKey, R"({"2025-12-17":9,"2026-01-14":21})");
    game.assets.single<DailyCourseAsset>().today = "2026-01-16";
    ASSERT_TRUE(game.Tap("DailyTableButton"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2026-01-14 21"}));
    EXPECT_EQ(DateColour(0), Palette::kLabel) << "not today";
}

TEST_F(DailyTableUITest, ThirtyDaysFillBothColumnsAndNoDaySaysSo) {
    ASSERT_TRUE(game.Tap("DailyTableButton"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_NE(game.FindActive("DailyTableEmpty"), nullptr);
    game.PressKey(Key::Escape);
    game.Settle();  // panels come and go with their motion
    EXPECT_FALSE(Open());

    // Every day from 2025-12-15 to today: the two oldest are past the 30 days.
    std::string table = "{";
    std::vector<std::string> expected;
    for (int back = 31; back >= 0; --back) {
        const std::string date = DailyCourseAsset::UtcDate(1768435200 - int64_t{86400} * back);  // 2026-01-15
        table += (back == 31 ? "\"" : ",\"") + date + "\":" + std::to_string(100 + back);
        if (back < DailyCourseAsset::kDaysKept)
            expected.insert(expected.begin(), date + " " + std::to_string(100 + back));
    }
    game.store->SetString(DailyCourseAsset::kBestKey, table + "}");
    ASSERT_TRUE(game.Tap("DailyTableButton"));
    ASSERT_EQ(expected.front(), "2026-01-15 100");
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(game.FindActive("DailyTableEmpty"), nullptr);
    // The 16th day starts the second column, level with the first.
    const auto first = game.RectOf("DailyTableRow0");
    const auto sixteenth = game.RectOf("DailyTableRow15");
    ASSERT_TRUE(first && sixteenth);
    EXPECT_EQ(first->y, sixteenth->y);
    EXPECT_GT(sixteenth->x, first->x + first->width);
}

// The keyboard's T and the controller's Back open it; Esc and B close it, and while it shows the menu's
// keys do nothing (Enter does not start a run under it).
TEST_F(DailyTableUITest, KeysAndControllerOpenAndCloseIt) {
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> ways = {
        {[&] { game.PressKey(Key::T); }, [&] { game.PressKey(Key::Escape); }},
        {[&] { game.PressPad(PadButton::Back); }, [&] { game.PressPad(PadButton::B); }},
    };
    for (const auto& [open, close] : ways) {
        open();
        ASSERT_TRUE(Open());
        game.PressKey(Key::Enter);
        EXPECT_EQ(game.Runner(), nullptr) << "no run starts under the table";
        EXPECT_NE(game.FindActive("PlayButton"), nullptr);
        close();
        game.Settle();  // panels come and go with their motion
        EXPECT_FALSE(Open());
    }
}

}  // namespace
}  // namespace hh
