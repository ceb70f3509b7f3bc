// The simulator's summary of the bot's runs: the first launch's runs left out of the policy's figures,
// failures counted as nothing banked, and the progress counts following each seed's banked coins from
// its very first run.

#include <gtest/gtest.h>

#include <vector>

#include "game/SimReport.h"

namespace hh {
namespace {

// The coins given are carried in either case but banked only by a completed run: MakeRun(1, false,
// false, 15, ...) carries 15 and banks "0".
AutoplayRun MakeRun(uint32_t seed, bool tutorial, bool completed, int banked, double seconds,
                    std::optional<float> turnBack, int hit, int cleared, int slot) {
    AutoplayRun r;
    r.seed = seed;
    r.tutorial = tutorial;
    r.completed = completed;
    r.carried = banked;
    r.banked = completed ? std::to_string(banked) : "0";
    r.seconds = seconds;
    r.turnBackDistance = turnBack;
    r.hurdlesHit = hit;
    r.hurdlesCleared = cleared;
    r.deepestSlot = slot;
    return r;
}

// The two lessons drop out of the policy's figures, leaving four runs, but their coins still count
// towards progress. The running totals are 4, 24, 24 for seed 1 and 8, 10, 40 for seed 2.
TEST(SimReportTest, TheSummaryLeavesTheLessonsOutAndCountsProgressFromTheFirstRun) {
    const std::vector<AutoplayRun> runs = {
        // Seed 1: the lesson banks 4, then 20 and a failure; 10 is reached on run 2, 30 never.
        MakeRun(1, true, true, 4, 7.0, 12.0f, 0, 0, 0),
        MakeRun(1, false, true, 20, 40.0, 60.0f, 1, 3, 1),
        MakeRun(1, false, false, 15, 50.0, 80.0f, 2, 2, 1),
        // Seed 2: 8, then 2 (10 reached on run 2), then 30 (40 in all: 30 reached on run 3).
        MakeRun(2, true, true, 8, 7.0, 12.0f, 0, 0, 0),
        MakeRun(2, false, true, 2, 30.0, std::nullopt, 0, 1, 0),
        MakeRun(2, false, true, 30, 36.0, 64.0f, 1, 6, 1),
    };
    const nlohmann::ordered_json s = Summarise(runs, {.firstUpgrade = 10, .secondCharacter = 30});
    EXPECT_EQ(s["runs"], 4);
    // Three of the four policy runs were completed.
    EXPECT_DOUBLE_EQ(s["bankRate"].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(s["coinsBanked"]["mean"].get<double>(), 13.0);  // (20 + 0 + 2 + 30) / 4
    // The squared distances from 13 are 49, 169, 121 and 289, 628 in all; divided by 3, not 4, the
    // root is 14.468.
    EXPECT_DOUBLE_EQ(s["coinsBanked"]["sd"].get<double>(), 14.468);  // sample spread, 3 decimals
    EXPECT_DOUBLE_EQ(s["runSeconds"]["mean"].get<double>(), 39.0);
    // Seed 1 gives 40 seconds and seed 2 gives 30.
    EXPECT_DOUBLE_EQ(s["firstRunSeconds"]["mean"].get<double>(), 35.0)
        << "each seed's first run after the lesson";
    // The run without a distance is left out of the divisor as well: (60 + 80 + 64) / 3.
    EXPECT_DOUBLE_EQ(s["turnBackDistance"]["mean"].get<double>(), 68.0) << "only the runs that turned back";
    EXPECT_DOUBLE_EQ(s["hurdlesHit"]["mean"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(s["hurdlesCleared"]["mean"].get<double>(), 3.0);
    // Hurdles are pooled over the runs: 12 cleared out of 12 + 4 met.
    EXPECT_DOUBLE_EQ(s["clearRate"].get<double>(), 0.75);
    // Three of the four runs have a deepest slot of 1.
    EXPECT_DOUBLE_EQ(s["secondSlotRate"].get<double>(), 0.75);

    // Seed 2 lands exactly on 10 with its second run, so equalling the target counts as reaching
    // it.
    EXPECT_EQ(s["runsToFirstUpgrade"]["reached"], 2);
    EXPECT_EQ(s["runsToFirstUpgrade"]["seeds"], 2);
    EXPECT_DOUBLE_EQ(s["runsToFirstUpgrade"]["mean"].get<double>(), 2.0);
    EXPECT_EQ(s["runsToFirstUpgrade"]["max"], 2);
    EXPECT_EQ(s["runsToSecondCharacter"]["reached"], 1) << "seed 1 banked 24 in all";
    // The mean covers only the seeds that got there, here seed 2 on its third run.
    EXPECT_DOUBLE_EQ(s["runsToSecondCharacter"]["mean"].get<double>(), 3.0);
}

// With the lesson as the only run there is nothing to divide by, so rates and means are null
// rather than 0, which would read as a real result.
TEST(SimReportTest, NoPolicyRunsGiveEmptyFiguresAndAPolicyIsNamed) {
    const nlohmann::ordered_json s = Summarise({MakeRun(3, true, true, 5, 7.0, 12.0f, 0, 0, 0)},
                                               {.firstUpgrade = 5, .secondCharacter = 250});
    EXPECT_EQ(s["runs"], 0);
    EXPECT_TRUE(s["bankRate"].is_null());
    EXPECT_TRUE(s["coinsBanked"]["mean"].is_null());
    EXPECT_TRUE(s["clearRate"].is_null());
    // The lesson banks 5 against a target of 5.
    EXPECT_EQ(s["runsToFirstUpgrade"]["reached"], 1) << "the lesson's coins count towards progress";
    EXPECT_TRUE(s["runsToSecondCharacter"]["mean"].is_null());
    EXPECT_TRUE(s["runsToSecondCharacter"]["max"].is_null());

    struct Case {
        TurnBackPolicy policy;
        const char* name;
    };
    const Case cases[] = {
        {TurnBackPolicy::StaminaFraction, "stamina 0.30"},
        {TurnBackPolicy::PileSize, "pile 25"},
        {TurnBackPolicy::PointOfNoReturn, "no-return +3.0"},
        {TurnBackPolicy::Never, "never"},
    };
    // All the thresholds are set in every case, so the policy alone decides which one the name
    // quotes and how many decimals it has.
    for (const Case& c : cases) {
        AutoplaySettings settings;
        settings.policy = c.policy;
        settings.turnBackAt = 0.3f;
        settings.turnBackPile = 25;
        settings.turnBackMargin = 3.0f;
        EXPECT_EQ(PolicyName(settings), c.name);
    }
}

}  // namespace
}  // namespace hh
