// The ghost of the day's best run: a run home on the day's course is kept in the data folder, a better
// one replaces it and a worse one does not; the next run on that course shows the ghost beside the
// runner, moving as the kept run moved, with its pile and its turn-back marker; the settings key
// switches it off; Play's runs neither keep nor show one. The kept file reads back as written.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/scene/GameObject.h"
#include "run/GhostRun.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"
#include "track/DailyCourseAsset.h"

namespace hh {
namespace {

constexpr const char* kDay = "2026-01-15";
constexpr int kFps = testing::HeadlessGame::kFps;

std::optional<GhostTrack> Kept(const std::filesystem::path& folder) {
    std::ifstream in(GhostRun::FileOf(folder, kDay));
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    return GhostTrack::Read(text.str(), error);
}

// One launch on `folder`: to the menu, then a run (DAILY or Play) that turns back after `outFor`
// seconds and comes home. Calls `during` every frame of the run.
template <class F>
void PlayRun(const std::filesystem::path& folder, bool daily, float outFor, F&& during,
             int32_t ghostSetting = 1) {
    testing::HeadlessGame game(folder);
    auto& course = game.assets.single<DailyCourseAsset>();
    course.today = kDay;
    course.ghostFolder = folder;
    game.keys().SetSettingGhost(ghostSetting);
    game.ToMenu();
    ASSERT_TRUE(game.Tap(daily ? "DailyButton" : "PlayButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("JumpButton") != nullptr; }, 4 * kFps), 0);
    for (int i = 0; i < static_cast<int>(outFor * kFps); ++i) {
        game.Step();
        during(game);
    }
    game.PressKey(Key::Backspace);
    const int frames = game.StepUntil(
        [&] {
            during(game);
            return game.FindActive("RetryButton") != nullptr;
        },
        90 * kFps);
    ASSERT_GT(frames, 0) << "the run came home";
}

TEST(GhostRunTest, TheBestRunHomeOnTheDaysCourseIsKeptAndRunsBesideTheNextOne) {
    testing::TempFolder folder;
    int shownFrames = 0;
    PlayRun(folder.Path(), true, 6.0f,
            [&](testing::HeadlessGame& game) { shownFrames += game.FindActive("Ghost") != nullptr ? 1 : 0; });
    EXPECT_EQ(shownFrames, 0) << "no ghost the first time";
    const std::optional<GhostTrack> first = Kept(folder.Path());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->course, kDay);
    EXPECT_GT(first->haul, 0);
    ASSERT_TRUE(first->turnBack);
    EXPECT_GT(first->places[*first->turnBack].z, first->places.front().z + 5.0f)
        << "it turned back out on the course";

    // The next run goes out longer; the ghost keeps beside the runner while both run out, then turns.
    float farthestGhost = -1e9f;
    int besideFrames = 0;
    bool markerShown = false;
    PlayRun(folder.Path(), true, 9.0f, [&](testing::HeadlessGame& game) {
        GameObject* ghost = game.FindActive("Ghost");
        GameObject* runner = game.Runner();
        if (ghost == nullptr || runner == nullptr) return;
        const glm::vec3 at = ghost->transform().position();
        farthestGhost = std::max(farthestGhost, at.z);
        if (std::abs(at.x - runner->transform().position().x - 0.85f) < 0.01f) ++besideFrames;
        markerShown = markerShown || game.FindActive("GhostTurnBack") != nullptr;
    });
    EXPECT_GT(besideFrames, 5 * kFps);
    EXPECT_TRUE(markerShown);
    EXPECT_NEAR(farthestGhost, first->places[*first->turnBack].z, 0.5f)
        << "the ghost went as far as the kept run";
    const std::optional<GhostTrack> second = Kept(folder.Path());
    ASSERT_TRUE(second);
    EXPECT_GT(second->haul, first->haul) << "the longer run hauled more and replaced the ghost";

    // A short run hauls less: the better ghost stays.
    PlayRun(folder.Path(), true, 2.0f, [](testing::HeadlessGame&) {});
    const std::optional<GhostTrack> third = Kept(folder.Path());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->haul, second->haul);
    EXPECT_EQ(third->places.size(), second->places.size());
}

TEST(GhostRunTest, TheSettingKeySwitchesTheGhostOffAndPlayKeepsNone) {
    testing::TempFolder folder;
    PlayRun(folder.Path(), true, 4.0f, [](testing::HeadlessGame&) {});
    ASSERT_TRUE(Kept(folder.Path()));
    int shownFrames = 0;
    auto count = [&](testing::HeadlessGame& game) {
        shownFrames += game.FindActive("Ghost") != nullptr || game.FindActive("GhostTurnBack") != nullptr;
    };
    PlayRun(folder.Path(), true, 4.0f, count, /*ghostSetting=*/0);
    EXPECT_EQ(shownFrames, 0) << "switched off";
    PlayRun(folder.Path(), false, 4.0f, count);
    EXPECT_EQ(shownFrames, 0) << "Play's course is not the day's";

    testing::TempFolder other;
    PlayRun(other.Path(), false, 4.0f, [](testing::HeadlessGame&) {});
    EXPECT_FALSE(Kept(other.Path())) << "Play's runs keep no ghost";
}

TEST(GhostRunTest, AKeptTrackReadsBackAsWrittenAndABrokenOneIsRefused) {
    GhostTrack track;
    track.course = kDay;
    track.haul = 12;
    track.places = {{0.0f, 0.5f, 1.0f}, {0.0f, 0.6f, 1.25f}, {0.0f, 0.5f, 0.75f}};
    track.piles = {0, 3, 3};
    track.turnBack = 1;
    std::string error;
    const std::optional<GhostTrack> read = GhostTrack::Read(track.Write(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->course, track.course);
    EXPECT_EQ(read->haul, 12);
    EXPECT_EQ(read->places, track.places);
    EXPECT_EQ(read->piles, track.piles);
    EXPECT_EQ(read->turnBack, track.turnBack);
    const char* broken[] = {
        "",
        "[]",
        R"({"ghost":2})",
        R"({"ghost":1,"course":"x","haul":-1,"x":[],"y":[],"z":[],"pile":[]})",
        R"({"ghost":1,"course":"x","haul":1,"x":[1],"y":[],"z":[1],"pile":[1]})",
        R"({"ghost":1,"course":"x","haul":1,"x":["a"],"y":[1],"z":[1],"pile":[1]})",
        R"({"ghost":1,"course":"x","haul":1,"x":[1],"y":[1],"z":[1],"pile":[1],"turnBack":1})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GhostTrack::Read(text, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace hh
