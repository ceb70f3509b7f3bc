// The balance of a first character with nothing equipped, measured by the autoplay bot in the built
// game over ten seeds (each a first launch): turning back at half the stamina mostly gets home, at
// 30 % it mostly fails, never turning back never banks, the expected haul is best for a turn back
// between 40 % and 60 %, turning back at the point of no return gets home and banks clearly more than
// any fixed fraction, a first run takes half a minute to a minute, the first upgrade is affordable
// after three runs, and a run at half the stamina gets to the second slot of the course.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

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
constexpr const char* kSeedHalves[] = {"1..5", "6..10"};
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

// Plays every policy at once (two processes each) and sums up each policy's runs.
std::map<std::string, nlohmann::json> Simulate(const std::vector<Policy>& policies,
                                               const std::filesystem::path& folder) {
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
    std::map<std::string, std::vector<AutoplayRun>> runs;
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

TEST(BalanceTest, TheFirstCharactersRunsMeetTheBalanceTargets) {
    testing::TempFolder folder;
    const std::vector<Policy> policies = {
        {"30 %", "--autoplay-turn-back 0.3"},          {"40 %", "--autoplay-turn-back 0.4"},
        {"50 %", "--autoplay-turn-back 0.5"},          {"60 %", "--autoplay-turn-back 0.6"},
        {"never", "--autoplay-never-turn-back"},       {"tick", "--autoplay-turn-back-margin 0"},
        {"tick + 3", "--autoplay-turn-back-margin 3"},
    };
    std::map<std::string, nlohmann::json> s = Simulate(policies, folder.Path());
    ASSERT_EQ(s.size(), policies.size());
    for (const auto& [name, summary] : s) {
        SCOPED_TRACE(name + ": " + summary.dump());
        ASSERT_EQ(summary["runs"], 10 * (kRunsASeed - 1)) << "every seed played its runs";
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
    EXPECT_TRUE(best == "40 %" || best == "50 %" || best == "60 %") << "the best haul comes at " << best;
    // Reading the course pays: rich lines overload a runner that goes on too far, and how far is too far
    // differs from course to course, so turning back by the point of no return banks clearly more than
    // any one fraction. (Over fifty seeds scripts/simulate shows the full gap.)
    EXPECT_GE(s["tick + 3"]["coinsBanked"]["mean"].get<double>(), 1.15 * most)
        << "the point of no return + 3 against the best fixed fraction, " << best;

    const double first = half["firstRunSeconds"]["mean"].get<double>();
    EXPECT_GE(first, 30.0) << "a first run lasts half a minute";
    EXPECT_LE(first, 60.0) << "a first run lasts at most a minute";
    const nlohmann::json& upgrade = half["runsToFirstUpgrade"];
    EXPECT_EQ(upgrade["reached"], upgrade["seeds"]) << "every seed affords its first upgrade";
    EXPECT_LE(upgrade["max"].get<int>(), 3) << "after three runs at most";
    EXPECT_GE(half["secondSlotRate"].get<double>(), 0.5) << "most runs at 50 % reach the second slot";
    // The base jump clears the low hurdles: far more are cleared than hit.
    EXPECT_GT(half["hurdlesCleared"]["mean"].get<double>(), 4.0 * half["hurdlesHit"]["mean"].get<double>());
}

}  // namespace
}  // namespace hh
