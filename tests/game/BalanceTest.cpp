// The balance of a first character with nothing equipped, measured by the autoplay bot in the built
// game over fifty seeds (each a first launch): turning back at half the stamina mostly gets home, at
// 30 % it mostly fails, never turning back never banks, the expected haul is best for a turn back
// between 40 % and 70 %, the best fixed fraction differs from course to course (its 10th to 90th
// percentile over the seeds, on each seed's first real run, spans 0.3 or more), turning back at the
// point of no return gets home and banks a quarter more than any fixed fraction, a first run takes
// half a minute to a minute, the first upgrade is affordable after three runs, and a run at half the
// stamina gets to the second slot of the course.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/SimReport.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Each policy's seeds are played in two processes at once, halving the wait.
constexpr const char* kSeedHalves[] = {"1..25", "26..50"};
constexpr int kSeeds = 50;
constexpr int kRunsASeed = 3;  // the first launch's lesson run and two more

struct Policy {
    std::string name;
    std::string flags;
};

// A run line of the report as the bot's run.
AutoplayRun FromLine(const nlohmann::json& line) {
    AutoplayRun run;
    run.run = line["run"].get<int>();
    run.seed = line["seed"].get<uint32_t>();
    run.tutorial = line["tutorial"].get<bool>();
    run.completed = line["outcome"] == "completed";
    run.carried = line["coinsCarried"].get<int>();
    run.banked = line["coinsBanked"].get<std::string>();
    run.seconds = line["runSeconds"].get<double>();
    if (line["turnBackDistance"].is_number()) run.turnBackDistance = line["turnBackDistance"].get<float>();
    if (line["turnBackStamina"].is_number()) run.turnBackStamina = line["turnBackStamina"].get<float>();
    run.hurdlesHit = line["hurdlesHit"].get<int>();
    run.hurdlesCleared = line["hurdlesCleared"].get<int>();
    run.deepestSlot = line["deepestSlot"].get<int>();
    return run;
}

// Plays every policy at once (two processes each) and sums up each policy's runs, which `runs` receives.
std::map<std::string, nlohmann::json> Simulate(const std::vector<Policy>& policies,
                                               const std::filesystem::path& folder,
                                               std::map<std::string, std::vector<AutoplayRun>>& runs) {
    struct Process {
        const Policy* policy;
        std::filesystem::path report;
        FILE* pipe;
    };
    std::vector<Process> running;
    for (const Policy& p : policies) {
        for (const char* seeds : kSeedHalves) {
            const std::filesystem::path report = folder / (std::to_string(running.size()) + ".json");
            const std::string command = fmt::format(
                "'{}' --headless --no-analytics --autoplay {} --seeds {} --runs {} --report '{}' 2>&1",
                HH_GAME_BINARY, p.flags, seeds, kRunsASeed, report.string());
            running.push_back({&p, report, popen(command.c_str(), "r")});
        }
    }
    ProgressPrices prices;
    for (const Process& process : running) {
        if (process.pipe == nullptr) {
            ADD_FAILURE() << process.policy->name << ": could not start the game";
            continue;
        }
        std::string text;
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, process.pipe) != nullptr) text += buffer;
        const int status = pclose(process.pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << process.policy->name << ": " << text;
        std::ifstream in(process.report);
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        if (report.is_discarded() || !report.contains("runs")) {
            ADD_FAILURE() << process.policy->name << ": no report";
            continue;
        }
        prices = {report["prices"]["firstUpgrade"].get<int64_t>(),
                  report["prices"]["secondCharacter"].get<int64_t>()};
        for (const nlohmann::json& line : report["runs"])
            runs[process.policy->name].push_back(FromLine(line));
    }
    std::map<std::string, nlohmann::json> out;
    for (const auto& [name, list] : runs) out[name] = Summarise(list, prices);
    return out;
}

// The q-th percentile (0..1) of `values`, linearly interpolated between the sorted neighbours.
double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

TEST(BalanceTest, TheFirstCharactersRunsMeetTheBalanceTargets) {
    testing::TempFolder folder;
    const std::vector<Policy> policies = {
        {"30 %", "--autoplay-turn-back 0.3"},      {"40 %", "--autoplay-turn-back 0.4"},
        {"50 %", "--autoplay-turn-back 0.5"},      {"60 %", "--autoplay-turn-back 0.6"},
        {"70 %", "--autoplay-turn-back 0.7"},      {"never", "--autoplay-never-turn-back"},
        {"tick", "--autoplay-turn-back-margin 0"}, {"tick + 3", "--autoplay-turn-back-margin 3"},
    };
    std::map<std::string, std::vector<AutoplayRun>> runs;
    std::map<std::string, nlohmann::json> s = Simulate(policies, folder.Path(), runs);
    ASSERT_EQ(s.size(), policies.size());
    for (const auto& [name, summary] : s) {
        SCOPED_TRACE(name + ": " + summary.dump());
        ASSERT_EQ(summary["runs"], kSeeds * (kRunsASeed - 1)) << "every seed played its runs";
    }

    const nlohmann::json& half = s["50 %"];
    SCOPED_TRACE("at 50 %: " + half.dump());
    EXPECT_GE(half["bankRate"].get<double>(), 0.7) << "half the stamina mostly gets home";
    // The course descends in places on the way out, so the way home climbs there: turning back late
    // is a gamble that mostly fails.
    EXPECT_LE(s["30 %"]["bankRate"].get<double>(), 0.6) << "30 % is a gamble";
    EXPECT_EQ(s["never"]["bankRate"].get<double>(), 0.0);

    // The point of no return counts the slopes and the mud of the way home: turning back at its tick
    // gets home, with three to spare all but always.
    EXPECT_GE(s["tick"]["bankRate"].get<double>(), 0.9) << s["tick"].dump();
    EXPECT_GE(s["tick + 3"]["bankRate"].get<double>(), 0.97) << s["tick + 3"].dump();

    // The expected haul of a fixed fraction, failures counting 0, is best for a turn back from 40 to 60 %.
    std::string best;
    double most = -1.0;
    for (const auto& [name, summary] : s) {
        if (name.find('%') == std::string::npos) continue;
        const double mean = summary["coinsBanked"]["mean"].get<double>();
        if (mean > most) {
            most = mean;
            best = name;
        }
    }
    EXPECT_TRUE(best == "40 %" || best == "50 %" || best == "60 %" || best == "70 %")
        << "the best haul comes at " << best;
    // Reading the course pays: a course leans as a whole, downhill (the way home climbs and rich lines
    // overload a runner that goes on too far) or uphill (the way home is quick), so how far is too far
    // differs from course to course and turning back by the point of no return banks a quarter more
    // than any one fraction.
    EXPECT_GE(s["tick + 3"]["coinsBanked"]["mean"].get<double>(), 1.25 * most)
        << "the point of no return + 3 against the best fixed fraction, " << best;
    // Each seed's best fixed fraction on its first real run (ties to the one nearest a half), spread
    // over the seeds. The fractions are tenths: a hair of rounding is allowed, so that 0.7 - 0.4 counts.
    std::map<uint32_t, std::map<double, int>> firstBanked;
    for (const auto& [name, list] : runs) {
        if (name.find('%') == std::string::npos) continue;
        const double fraction = std::stod(name) / 100.0;
        std::map<uint32_t, bool> seen;
        for (const AutoplayRun& run : list) {
            if (run.tutorial || !run.seed || seen[*run.seed]) continue;
            seen[*run.seed] = true;
            firstBanked[*run.seed][fraction] = std::stoi(run.banked);
        }
    }
    ASSERT_EQ(firstBanked.size(), static_cast<size_t>(kSeeds));
    std::vector<double> bestFractions;
    for (const auto& [seed, banked] : firstBanked) {
        double bestFraction = 0.5;
        int bestBanked = -1;
        for (const auto& [fraction, coins] : banked) {
            if (coins > bestBanked ||
                (coins == bestBanked && std::fabs(fraction - 0.5) < std::fabs(bestFraction - 0.5))) {
                bestBanked = coins;
                bestFraction = fraction;
            }
        }
        bestFractions.push_back(bestFraction);
    }
    const double low = Percentile(bestFractions, 0.1);
    const double high = Percentile(bestFractions, 0.9);
    EXPECT_GE(high - low, 0.3 - 1e-9) << "the best fixed fraction per seed spans " << low << " to " << high;

    const double first = half["firstRunSeconds"]["mean"].get<double>();
    EXPECT_GE(first, 30.0) << "a first run lasts half a minute";
    EXPECT_LE(first, 60.0) << "a first run lasts at most a minute";
    // A player who reads the course affords the first upgrade after three runs at most, on every seed;
    // one who turns back at half the stamina on nine seeds in ten (a downhill course can fail it twice).
    const nlohmann::json& upgrade = s["tick + 3"]["runsToFirstUpgrade"];
    EXPECT_EQ(upgrade["reached"], upgrade["seeds"]) << "every seed affords its first upgrade";
    EXPECT_LE(upgrade["max"].get<int>(), 3) << "after three runs at most";
    EXPECT_GE(half["runsToFirstUpgrade"]["reached"].get<double>(), 0.9 * kSeeds) << "at half the stamina";
    EXPECT_GE(half["secondSlotRate"].get<double>(), 0.5) << "most runs at 50 % reach the second slot";
    // The base jump clears the low hurdles: far more are cleared than hit.
    EXPECT_GT(half["hurdlesCleared"]["mean"].get<double>(), 4.0 * half["hurdlesHit"]["mean"].get<double>());
}

}  // namespace
}  // namespace hh
