// The course of the day through the real menu: DAILY reloads the gameplay scene on the date's course
// and starts the run, spending energy as Play does; the same date gives the same segments whatever the
// shared generator holds (a stored list: every machine must build it), another date another course,
// and Play keeps its own. A run home on the day's course keeps its haul as the day's best.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "flow/DailyRun.h"
#include "flow/PlayerSelectionManager.h"
#include "platform/device/Random.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"
#include "track/DailyCourseAsset.h"
#include "track/RandomTrackGeneration.h"

namespace hh {
namespace {

constexpr const char* kDate = "2026-01-15";

// Three batches of the course as it stands after the run has started.
std::vector<std::string> SegmentsOf(testing::HeadlessGame& game) {
    std::vector<std::string> names;
    auto* course = game.Find<RandomTrackGeneration>();
    if (course == nullptr) return names;
    while (course->trackList.size() < 3 * RandomTrackGeneration::kSegmentsPerBatch) course->CreateTracks();
    for (const Ref<TrackInfo>& segment : course->trackList) {
        names.push_back(segment.get() != nullptr ? segment->gameObject().name : "<gone>");
    }
    return names;
}

int32_t Energy(testing::HeadlessGame& game) {
    auto* selection = game.Find<PlayerSelectionManager>();
    return selection != nullptr && selection->currentPlayerCredentials != nullptr
               ? selection->currentPlayerCredentials->playerCredentials.Energy
               : -1;
}

bool RunUnderWay(testing::HeadlessGame& game) { return game.FindActive("JumpButton") != nullptr; }

// The menu of a game whose day is `date`, the shared generator seeded with `shared`.
struct DailyGame {
    DailyGame(const std::string& date, uint32_t shared) : game(folder.Path()) {
        game.assets.single<DailyCourseAsset>().today = date;
        Random::Shared().Seed(shared);
        game.ToMenu();
    }
    // DAILY pressed; true once the run is under way.
    bool PressDaily() {
        if (!game.Tap("DailyButton")) return false;
        return game.StepUntil([&] { return RunUnderWay(game); }, 4 * testing::HeadlessGame::kFps) > 0;
    }
    testing::TempFolder folder;
    testing::HeadlessGame game;
};

TEST(DailyRunTest, TheCourseOfAFixedDateIsTheStoredOneWhateverTheSharedGeneratorHolds) {
    // Printed once from the game and kept: the course of 2026-01-15 on every machine.
    const std::vector<std::string> expected = {
        "Meadow: Rise",      "Meadow: Rise",     "Meadow: Straight", "Meadow: Ramp and drop",
        "Meadow: Long rise", "Hills: Long pull", "Hills: Jump row",  "Hills: Hill",
        "Hills: Mud bank",   "Hills: Ridge run", "Bog: Steep climb", "Bog: Long mud",
    };
    for (uint32_t shared : {1u, 99u}) {
        SCOPED_TRACE(shared);
        DailyGame daily(kDate, shared);
        ASSERT_TRUE(daily.PressDaily());
        EXPECT_TRUE(daily.game.assets.single<DailyCourseAsset>().underWay);
        EXPECT_EQ(SegmentsOf(daily.game), expected);
    }
    DailyGame other("2026-01-16", 1);
    ASSERT_TRUE(other.PressDaily());
    EXPECT_NE(SegmentsOf(other.game), expected) << "another day, another course";
}

TEST(DailyRunTest, PlayKeepsTheCourseOfTheSharedGeneratorAndDailyCostsEnergyAsPlayDoes) {
    DailyGame play(kDate, 1);
    const int32_t before = Energy(play.game);
    ASSERT_TRUE(play.game.Tap("PlayButton"));
    ASSERT_GT(play.game.StepUntil([&] { return RunUnderWay(play.game); }, 240), 0);
    EXPECT_FALSE(play.game.assets.single<DailyCourseAsset>().underWay);
    const std::vector<std::string> played = SegmentsOf(play.game);
    EXPECT_EQ(Energy(play.game), before - 1);

    DailyGame daily(kDate, 1);
    ASSERT_TRUE(daily.PressDaily());
    EXPECT_EQ(Energy(daily.game), before - 1);
    EXPECT_NE(SegmentsOf(daily.game), played) << "Play's course is not the day's";
}

TEST(DailyRunTest, WithoutEnergyDailyShowsTheTipAndStaysInTheMenu) {
    DailyGame daily(kDate, 1);
    auto* selection = daily.game.Find<PlayerSelectionManager>();
    ASSERT_NE(selection, nullptr);
    selection->currentPlayerCredentials->playerCredentials.Energy = 0;
    ASSERT_TRUE(daily.game.Tap("DailyButton"));
    daily.game.Step(60);
    EXPECT_NE(daily.game.FindActive("ToolTipEnergyNotAvailable"), nullptr);
    EXPECT_FALSE(RunUnderWay(daily.game));
    EXPECT_FALSE(daily.game.assets.single<DailyCourseAsset>().armed);
}

TEST(DailyRunTest, ARunHomeOnTheDaysCourseKeepsItsHaulAsTheDaysBest) {
    DailyGame daily(kDate, 1);
    EXPECT_EQ(daily.game.Text("DailyBestText"), "NEW TODAY");
    ASSERT_TRUE(daily.PressDaily());
    // Out for a few seconds, then home.
    daily.game.Step(4 * testing::HeadlessGame::kFps);
    daily.game.PressKey(Key::Backspace);
    const int frames = daily.game.StepUntil(
        [&] { return daily.game.FindActive("RetryButton") != nullptr && !RunUnderWay(daily.game); }, 60 * 60);
    ASSERT_GT(frames, 0);
    const auto table = DailyCourseAsset::Table(*daily.game.store, kDate);
    ASSERT_EQ(table.count(kDate), 1u);
    EXPECT_GT(table.at(kDate), 0) << "coins were carried home";
}

}  // namespace
}  // namespace hh
