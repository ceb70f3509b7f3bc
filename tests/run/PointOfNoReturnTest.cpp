// The stamina needed to get home: the formula on its own, then held against what the way home really
// costs a runner on a test course, and the two readouts the runner raises from it (the marker's value
// and the distance to home).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "character/PlayerCredentialsClass.h"
#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/PointOfNoReturn.h"
#include "support/ChannelProbe.h"
#include "support/TestCourse.h"
#include "track/CourseProfile.h"

namespace hh {
namespace {

using testing::ListenTo;

struct NeedRow {
    const char* what;
    float distance;
    float totalSpeed;
    int32_t carried;
    int32_t capacity;
    bool turnedBack;
    float needed;
};

TEST(StaminaNeededToGetHomeTest, TheWayHomeAtTheLoadedSpeedPlusTheTurn) {
    const float inf = std::numeric_limits<float>::infinity();
    const NeedRow rows[] = {
        {"light, before the turn", 10.0f, 4.0f, 3, 10, false, 10.0f / 4.0f + 1.0f},
        {"light, turned", 10.0f, 4.0f, 3, 10, true, 10.0f / 4.0f},
        {"at capacity", 10.0f, 4.0f, 10, 10, false, 10.0f / (4.0f * 0.99f) + 1.0f},
        {"three over", 12.0f, 5.0f, 13, 10, true, 12.0f / (5.0f * 0.7f)},
        {"at the floor", 8.0f, 5.0f, 40, 10, false, 8.0f / (5.0f * 0.4f) + 1.0f},
        {"at home, before the turn", 0.0f, 4.0f, 3, 10, false, 0.0f},
        {"at home, turned", 0.0f, 4.0f, 3, 10, true, 0.0f},
        {"behind the home line", -3.0f, 4.0f, 3, 10, false, 0.0f},
        {"no speed left", 10.0f, 0.0f, 3, 10, true, inf},
        {"no speed left, at home", 0.0f, 0.0f, 3, 10, true, 0.0f},
    };
    for (const NeedRow& row : rows) {
        PlayerCredentialsClass run;
        run.TotalSpeed = row.totalSpeed;
        run.StrengthOfHoldingCoins = row.carried;
        run.TotalStrengthOfHoldingCoins = row.capacity;
        EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, row.distance, row.turnedBack), row.needed) << row.what;
    }
}

TEST(StaminaNeededToGetHomeTest, TheCurrentSpeedAndItsSlopeAndBoostFactorsDoNotCount) {
    // The way home is judged at the run's full speed on flat ground, whatever this moment's speed.
    PlayerCredentialsClass run;
    run.TotalSpeed = 4.0f;
    run.StrengthOfHoldingCoins = 0;
    run.TotalStrengthOfHoldingCoins = 10;
    const float plain = StaminaNeededToGetHome(run, 20.0f, true);
    run.Speed = 0.5f;
    run.SpeedSlopeFactor = 0.6f;
    run.SpeedController = 1.5f;
    run.StaminaController = 2.0f;
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, 20.0f, true), plain);
}

// A runner on a long flat course starting at z = 0, its home line 2 units ahead, with 100 stamina.
struct HomeRun {
    static constexpr float kHomeLine = 2.0f;

    HomeRun() {
        course.AddFlat(120.0f);
        runner = &course.SpawnRunner({0.0f, 0.0f, 0.0f});
        runner->movement->homeLineOffset = kHomeLine;
        course.Frames(1);  // the components start; the stamina one derives the run values
        course.live().Stamina = course.live().TotalStamina = 100.0f;
    }
    void TurnBack() { GameChannels::Of(course.assets).CharcterTurnBackEvent.Raise(); }
    [[nodiscard]] float DistanceToHome() const { return runner->movement->DistanceToHome(); }

    testing::TestCourse course;
    testing::Runner* runner = nullptr;
};

class HomeRunTest : public ::testing::Test, protected HomeRun {};

struct LoadRow {
    const char* what;
    int32_t carried;
    int32_t capacity;
};

TEST(HomeRunCostTest, ThePredictionIsWhatTheWayHomeCosts) {
    const LoadRow rows[] = {{"light", 2, 10}, {"three over", 13, 10}, {"at the floor", 30, 10}};
    for (const LoadRow& row : rows) {
        SCOPED_TRACE(row.what);
        HomeRun run;
        run.course.live().StrengthOfHoldingCoins = row.carried;
        run.course.live().TotalStrengthOfHoldingCoins = row.capacity;
        auto& marks = ListenTo(run.course.scene, GameChannels::Of(run.course.assets).PointOfNoReturnEvent);
        run.course.StartRun();
        run.course.Seconds(6.0f);

        ASSERT_FALSE(marks.calls.empty());
        const float predicted = std::get<0>(marks.calls.back());
        EXPECT_FLOAT_EQ(predicted, StaminaNeededToGetHome(run.course.live(), run.DistanceToHome(), false));
        EXPECT_GT(predicted, 2.0f);
        const float before = run.course.live().Stamina;
        run.TurnBack();
        ASSERT_GE(run.course.FramesUntil([&] { return run.DistanceToHome() <= 0.0f; }, 60.0f), 0);
        const float used = before - run.course.live().Stamina;
        // The only thing the formula leaves out is the tenth of a second the speed takes to build up
        // after the turn.
        EXPECT_NEAR(used, predicted, 0.15f) << "used " << used << ", predicted " << predicted;
        EXPECT_GE(used, predicted - 0.05f) << "never more optimistic than the truth";
    }
}

TEST_F(HomeRunTest, TheMarkRisesOnTheWayOutDropsByTheTurnAndFallsToNothingOnTheWayHome) {
    auto& marks = ListenTo(course.scene, GameChannels::Of(course.assets).PointOfNoReturnEvent);
    course.StartRun();
    course.Seconds(5.0f);
    ASSERT_GT(marks.count(), 200u);
    for (size_t i = 1; i < marks.calls.size(); ++i)
        ASSERT_GE(std::get<0>(marks.calls[i]), std::get<0>(marks.calls[i - 1])) << "frame " << i;
    EXPECT_EQ(std::get<1>(marks.calls.back()), 100.0f) << "with the stamina maximum";
    const float out = std::get<0>(marks.calls.back());
    EXPECT_NEAR(out, DistanceToHome() / 4.0f + 1.0f, 1e-4f);

    // A heavier pile moves the mark up at once.
    course.live().StrengthOfHoldingCoins = course.live().TotalStrengthOfHoldingCoins + 6;
    course.Frames(1);
    EXPECT_NEAR(std::get<0>(marks.calls.back()), DistanceToHome() / (4.0f * 0.4f) + 1.0f, 1e-3f);
    course.live().StrengthOfHoldingCoins = 0;

    TurnBack();
    const size_t turnedAt = marks.count();
    course.Seconds(0.95f);
    EXPECT_EQ(marks.count(), turnedAt) << "no marks while the runner turns";
    ASSERT_GE(course.FramesUntil([&] { return marks.count() > turnedAt; }, 1.0f), 0);
    EXPECT_NEAR(std::get<0>(marks.calls.back()), DistanceToHome() / 4.0f, 1e-3f) << "the turn is done";
    ASSERT_GE(course.FramesUntil([&] { return DistanceToHome() <= 0.0f; }, 30.0f), 0);
    for (size_t i = turnedAt + 1; i < marks.calls.size(); ++i)
        ASSERT_LE(std::get<0>(marks.calls[i]), std::get<0>(marks.calls[i - 1])) << "frame " << i;
    EXPECT_EQ(std::get<0>(marks.calls.back()), 0.0f) << "at home nothing more is needed";
}

TEST_F(HomeRunTest, TheDistanceReadoutCountsUpOnTheWayOutAndDownToHomeOnTheWayBack) {
    auto& readout = ListenTo(course.scene, GameChannels::Of(course.assets).DistanceDisplayUIEvent);
    course.StartRun();
    course.Seconds(0.4f);
    EXPECT_EQ(std::get<0>(readout.calls.back()), 0) << "behind the home line the runner is home";
    course.Seconds(4.6f);
    const int out = std::get<0>(readout.calls.back());
    EXPECT_EQ(out, static_cast<int>(runner->position().z - kHomeLine));
    EXPECT_GT(out, 15);

    TurnBack();
    course.Seconds(1.05f);
    const size_t turnedAt = readout.count();
    ASSERT_GE(course.FramesUntil([&] { return DistanceToHome() <= 0.0f; }, 30.0f), 0);
    ASSERT_GT(readout.count(), turnedAt);
    for (size_t i = turnedAt; i < readout.calls.size(); ++i)
        ASSERT_LE(std::get<0>(readout.calls[i]), std::get<0>(readout.calls[i - 1])) << "frame " << i;
    EXPECT_EQ(std::get<0>(readout.calls.back()), 0) << "home";
    EXPECT_EQ(std::get<0>(readout.calls[turnedAt]), out) << "from where it turned";
}

TEST(PointOfNoReturnTest, TheSpeedHomeIsTheBaseSpeedSlowedByTheLoad) {
    struct Row {
        float base;
        int32_t carried;
        int32_t capacity;
        float speed;
    };
    const Row rows[] = {
        {4.0f, 0, 10, 4.0f},    // empty
        {4.0f, 9, 10, 4.0f},    // one below capacity: no slow-down
        {4.0f, 10, 10, 3.96f},  // at capacity
        {4.0f, 13, 10, 2.8f},   // three over
        {4.0f, 40, 10, 1.6f},   // the floor
        {0.0f, 5, 10, 0.0f},    // hurdles took all the speed
        {-1.0f, 5, 10, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(ReturnSpeed(row.base, row.carried, row.capacity), row.speed)
            << row.base << " with " << row.carried << " of " << row.capacity;
    }
}

TEST(PointOfNoReturnTest, TheStaminaNeededIsTheWayHomesTimePlusTheTurn) {
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    struct Row {
        float distance;
        float speed;
        bool turned;
        float stamina;
    };
    const Row rows[] = {
        {20.0f, 4.0f, false, 6.0f},  // five seconds home and the second of the turn
        {20.0f, 4.0f, true, 5.0f},   // already on the way home
        {8.0f, 1.6f, true, 5.0f},    // at the floor of the load factor
        {0.0f, 4.0f, false, 0.0f},   // at the home line there is nothing left to run
        {-2.0f, 4.0f, true, 0.0f},   // past it
        {5.0f, 0.0f, true, kInfinite}, {5.0f, -1.0f, false, kInfinite}, {0.0f, 0.0f, true, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(StaminaNeededToGetHome(row.distance, row.speed, row.turned), row.stamina)
            << row.distance << " at " << row.speed << (row.turned ? ", turned" : ", before the turn");
    }
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(std::nanf(""), 4.0f, false), 0.0f) << "no distance known";
}

TEST(PointOfNoReturnTest, TheRunsLiveValuesGiveTheSpeedHome) {
    PlayerCredentialsClass run;
    run.TotalSpeed = 5.0f;
    run.TotalStrengthOfHoldingCoins = 10;
    run.StrengthOfHoldingCoins = 12;  // two over: 0.8
    EXPECT_FLOAT_EQ(ReturnSpeed(run), 4.0f);
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, 30.0f, false), 30.0f / 4.0f + kTurnBackSeconds);
    run.StrengthOfHoldingCoins = 20;  // the floor: 0.4, so the same way takes twice as long as at 0.8
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, 30.0f, true), 15.0f);
}

// The laid ground walked back: each stretch at the speed of its ground going home.
TEST(CourseProfileTest, TheWayHomeCrossesEachStretchAtItsSpeedGoingHome) {
    CourseProfile course;
    // From z 10: 4 level, 4 rising by 1, 2 of mud, 4 falling by 1.
    course.Add(10.0f, {{4.0f, 0.0f, false}, {4.0f, 1.0f, false}, {2.0f, 0.0f, true}, {4.0f, -1.0f, false}});
    const HomeSpeeds speeds{4.0f, 3.0f, 6.0f, 1.0f};
    const float climb = 3.0f;  // a descent, climbed on the way home
    struct Row {
        const char* what;
        float from, home, seconds;
    };
    const Row rows[] = {
        {"on the start's level ground", 8.0f, 2.0f, 6.0f / 4.0f},
        {"from the end of the laid ground", 24.0f, 2.0f,
         4.0f / climb + 2.0f + 4.0f / 6.0f + 4.0f / 4.0f + 2.0f},
        {"half way up the last descent", 22.0f, 16.0f, 2.0f / climb + 2.0f / 1.0f + 2.0f / 6.0f},
        {"beyond the laid ground", 30.0f, 23.0f, 1.0f / climb + 6.0f / 4.0f},
        {"at home", 5.0f, 5.0f, 0.0f},
        {"behind the home line", 4.0f, 5.0f, 0.0f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(course.SecondsHome(row.from, row.home, speeds), row.seconds, 1e-4f) << row.what;

    HomeSpeeds stuck = speeds;
    stuck.mud = 0.0f;
    EXPECT_EQ(course.SecondsHome(24.0f, 2.0f, stuck), std::numeric_limits<float>::infinity());
    EXPECT_NEAR(course.SecondsHome(24.0f, 20.0f, stuck), 4.0f / climb, 1e-4f) << "short of the mud";
    course.Clear();
    EXPECT_FLOAT_EQ(course.SecondsHome(24.0f, 2.0f, speeds), 22.0f / 4.0f);
}

TEST(PointOfNoReturnTest, TheSpeedsHomeFollowTheLoadTheSlopesAndTheMud) {
    PlayerCredentialsClass run;
    run.TotalSpeed = 5.0f;
    run.TotalStrengthOfHoldingCoins = 10;
    run.StrengthOfHoldingCoins = 12;  // two over: 0.8
    run.MudSpeed = 1.5f;
    run.SpeedDoubleFactor = 1.5f;
    const HomeSpeeds speeds = ReturnSpeeds(run);
    EXPECT_FLOAT_EQ(speeds.level, 4.0f);
    EXPECT_FLOAT_EQ(speeds.uphill, 4.0f * CharacterSlopeHandler::kUphillFactor);
    EXPECT_FLOAT_EQ(speeds.downhill, 6.0f);
    EXPECT_FLOAT_EQ(speeds.mud, 1.5f) << "mud replaces the speed, load and all";
}

// A course that climbs, dips through mud and falls again, its ground laid into the shared profile
// the way the course generator lays its segments: the point of no return is what the way home costs.
TEST(HomeRunCostTest, OverSlopesAndMudThePredictionIsWhatTheWayHomeCosts) {
    struct Shape {
        const char* what;
        float degrees;  // of the ramps: the first rises, the second falls (or the other way round)
    };
    for (const Shape shape : {Shape{"a hill", 15.0f}, Shape{"a dip", -15.0f}}) {
        SCOPED_TRACE(shape.what);
        testing::TestCourse course;
        CourseProfile& profile = course.assets.single<CourseProfile>();
        auto lay = [&](float degrees, float length, bool mud) {
            const float z = course.end().z;
            const float rise = course.end().y;
            if (mud) {
                course.AddMud(length);
            } else {
                course.AddSlab(degrees, length);
            }
            profile.Add(z, {{course.end().z - z, course.end().y - rise, mud}});
        };
        lay(0.0f, 10.0f, false);
        lay(shape.degrees, 6.0f, false);
        lay(0.0f, 3.0f, false);
        lay(0.0f, 3.0f, true);
        lay(-shape.degrees, 6.0f, false);
        lay(0.0f, 40.0f, false);
        testing::Runner& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
        runner.movement->homeLineOffset = 2.0f;
        course.Frames(1);
        course.live().Stamina = course.live().TotalStamina = 100.0f;
        auto& marks = ListenTo(course.scene, GameChannels::Of(course.assets).PointOfNoReturnEvent);
        course.StartRun();
        ASSERT_GE(course.FramesUntil([&] { return runner.position().z > 34.0f; }, 30.0f), 0);

        const float predicted = std::get<0>(marks.calls.back());
        const float level = StaminaNeededToGetHome(course.live(), runner.movement->DistanceToHome(), false);
        const float before = course.live().Stamina;
        GameChannels::Of(course.assets).CharcterTurnBackEvent.Raise();
        ASSERT_GE(course.FramesUntil([&] { return runner.movement->DistanceToHome() <= 0.0f; }, 60.0f), 0);
        const float used = before - course.live().Stamina;
        // Never more optimistic than the truth, and only a little more careful: the speed eases into
        // mud and onto the slopes over a tenth of a second, which the estimate leaves out.
        EXPECT_GE(predicted, used - 0.05f) << "used " << used << ", predicted " << predicted;
        EXPECT_LE(predicted, used * 1.05f) << "used " << used << ", predicted " << predicted;
        EXPECT_GT(std::fabs(level - used), 0.8f) << "the level estimate " << level << " would be off";
    }
}

// A hurdle left standing on the way home: counted as hit, its damage added and its speed damage slowing
// the rest of the way, when the jump cannot carry the runner over it at the speed it will cross it.
TEST(PointOfNoReturnTest, HurdlesTheJumpCannotClearOnTheWayHomeAddTheirDamageAndSlowTheRest) {
    CourseProfile course;
    course.Add(0.0f, {{40.0f, 0.0f, false}});
    // At jump 4.5 the feet stay 0.23 s above a 0.25 top: 0.92 units at speed 4, 0.55 at 2.4, against
    // the 0.3 of the hurdle and the 0.5 of the capsule. A 0.45 top is above the hop's 0.41.
    const CourseHurdle low{20.0f, 0.25f, 0.3f, 3.0f, 0.5f, nullptr};
    const CourseHurdle tall{20.0f, 0.45f, 0.3f, 8.0f, 0.5f, nullptr};
    CourseHurdle broken = tall;
    broken.standing = [] { return false; };
    CourseHurdle ahead = tall;
    ahead.z = 35.0f;
    CourseHurdle behindHome = tall;
    behindHome.z = -1.0f;
    struct Row {
        const char* what;
        std::vector<CourseHurdle> hurdles;
        int32_t carried;  // of 10
        float needed;     // from z 30 to home at 0, before the turn
    };
    const float light = 4.0f;
    const float heavy = 4.0f * 0.6f;  // four over capacity
    const Row rows[] = {
        {"no hurdle", {}, 0, 30.0f / light + 1.0f},
        {"a tall one", {tall}, 0, 10.0f / light + 20.0f / 3.5f + 8.0f + 1.0f},
        {"a broken one", {broken}, 0, 30.0f / light + 1.0f},
        {"one beyond the runner", {ahead}, 0, 30.0f / light + 1.0f},
        {"one behind the home line", {behindHome}, 0, 30.0f / light + 1.0f},
        {"a low one, light", {low}, 0, 30.0f / light + 1.0f},
        {"a low one, heavy", {low}, 14, 10.0f / heavy + 20.0f / (3.5f * 0.6f) + 3.0f + 1.0f},
        {"a tall and a low one, light", {low, ahead, tall}, 0, 10.0f / light + 20.0f / 3.5f + 8.0f + 1.0f},
    };
    for (const Row& row : rows) {
        CourseProfile laid = course;
        for (const CourseHurdle& h : row.hurdles) laid.AddHurdle(h);
        PlayerCredentialsClass run;
        run.TotalSpeed = 4.0f;
        run.JumpSpeed = 4.5f;
        run.TotalStrengthOfHoldingCoins = 10;
        run.StrengthOfHoldingCoins = row.carried;
        EXPECT_NEAR(StaminaNeededToGetHome(run, laid, 30.0f, 0.0f, false), row.needed, 1e-3f) << row.what;
    }

    // The speed damage of one hit slows the way to the next: two tall ones, 10 apart.
    CourseProfile two = course;
    CourseHurdle first = tall;
    first.z = 25.0f;
    two.AddHurdle(first);
    two.AddHurdle(tall);
    PlayerCredentialsClass run;
    run.TotalSpeed = 4.0f;
    run.JumpSpeed = 4.5f;
    run.TotalStrengthOfHoldingCoins = 10;
    run.StrengthOfHoldingCoins = 0;
    EXPECT_NEAR(StaminaNeededToGetHome(run, two, 30.0f, 0.0f, true),
                5.0f / 4.0f + 5.0f / 3.5f + 20.0f / 3.0f + 16.0f, 1e-3f);
}

TEST(PointOfNoReturnTest, AJumpClearsAHurdleWhenItsTimeAboveTheTopCoversTheHurdleAndTheCapsule) {
    struct Row {
        float jump, speed, height, depth;
        bool clears;
    };
    const Row rows[] = {
        {4.5f, 4.0f, 0.25f, 0.3f, true}, {4.5f, 2.4f, 0.25f, 0.3f, false}, {4.5f, 4.0f, 0.45f, 0.3f, false},
        {6.0f, 4.0f, 0.45f, 0.3f, true}, {4.5f, 4.0f, 0.25f, 1.0f, false}, {4.5f, 0.0f, 0.0f, 0.0f, false},
        {4.5f, 2.0f, 0.0f, 0.0f, true},
    };
    for (const Row& r : rows) {
        const CourseHurdle h{0.0f, r.height, r.depth, 1.0f, 0.0f, nullptr};
        EXPECT_EQ(JumpClears(r.jump, r.speed, h), r.clears)
            << "jump " << r.jump << ", speed " << r.speed << ", top " << r.height << ", depth " << r.depth;
    }
}

}  // namespace
}  // namespace hh
