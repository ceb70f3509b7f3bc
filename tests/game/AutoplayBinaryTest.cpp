// The autoplay bot, run through the built game headless as a tester would: it plays runs through the
// buttons, writes one JSON line per finished run and ends after the asked number of runs; the wallet it
// reports is the one left in the data folder's store.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

struct Output {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;
    std::string raw;
};

Output Play(const std::string& arguments) {
    const std::string command = fmt::format("'{}' {} 2>&1", HH_GAME_BINARY, arguments);
    Output out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out.raw += buffer;
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream text(out.raw);
    for (std::string line; std::getline(text, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) out.lines.push_back(parsed);
    }
    return out;
}

std::string StoredWallet(const std::filesystem::path& folder) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3", &error);
    EXPECT_NE(store, nullptr) << error;
    return store ? store->GetString("Coins", "<none>") : "<no store>";
}

TEST(AutoplayBinary, ThreeRunsGiveThreeLinesAndTheLastWalletIsTheStoredOne) {
    testing::TempFolder data;
    const Output out =
        Play(fmt::format("--headless --autoplay --runs 3 --seed 7 --data-dir '{}'", data.Path().string()));
    ASSERT_EQ(out.exitCode, 0) << out.raw;
    ASSERT_EQ(out.lines.size(), 3u) << out.raw;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        const nlohmann::json& line = out.lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["run"], i + 1);
        EXPECT_EQ(line["seed"], 7);
        EXPECT_EQ(line["character"], 1);
        EXPECT_TRUE(line["outcome"] == "completed" || line["outcome"] == "failed");
        for (const char* member : {"coinsCarried", "distanceOut", "frames", "energyLeft"})
            EXPECT_TRUE(line[member].is_number_integer()) << member;
        EXPECT_TRUE(line["runSeconds"].is_number());
        EXPECT_TRUE(line["wallet"].is_string());
        EXPECT_GT(line["frames"].get<int>(), 0);
        EXPECT_GT(line["distanceOut"].get<int>(), 0) << "the runner went out";
        if (line["outcome"] == "failed") {
            EXPECT_EQ(line["coinsBanked"], "0");
        }
    }
    EXPECT_EQ(StoredWallet(data.Path()), out.lines.back()["wallet"].get<std::string>());
}

TEST(AutoplayBinary, TurningBackEarlyBringsThePileHomeAndTheWalletGrowsByIt) {
    testing::TempFolder data;
    const Output out =
        Play(fmt::format("--headless --autoplay --autoplay-turn-back 0.8 --runs 2 --seed 11 --data-dir '{}'",
                         data.Path().string()));
    ASSERT_EQ(out.exitCode, 0) << out.raw;
    ASSERT_EQ(out.lines.size(), 2u) << out.raw;
    long wallet = 0;
    for (const nlohmann::json& line : out.lines) {
        SCOPED_TRACE(line.dump());
        ASSERT_EQ(line["outcome"], "completed");
        EXPECT_EQ(line["coinsBanked"], std::to_string(line["coinsCarried"].get<int>()));
        wallet += line["coinsCarried"].get<int>();
        EXPECT_EQ(line["wallet"], std::to_string(wallet));
    }
    EXPECT_EQ(StoredWallet(data.Path()), std::to_string(wallet));
}

std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not one JSON object: " << line;
        lines.push_back(parsed);
    }
    return lines;
}

TEST(AutoplayBinary, EachRunLeavesAStartAndAFinishReportInTheDataFolder) {
    testing::TempFolder data;
    const Output out =
        Play(fmt::format("--headless --autoplay --runs 2 --seed 7 --data-dir '{}'", data.Path().string()));
    ASSERT_EQ(out.exitCode, 0) << out.raw;
    ASSERT_EQ(out.lines.size(), 2u) << out.raw;
    const auto reports = JsonLines(data.Path() / "analytics.jsonl");
    ASSERT_EQ(reports.size(), 4u);
    for (size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& r = reports[i];
        SCOPED_TRACE(r.dump());
        ASSERT_TRUE(r.is_object());
        EXPECT_TRUE(r["time"].is_string());
        const nlohmann::json& run = out.lines[i / 2];
        if (i % 2 == 0) {
            EXPECT_EQ(r["operation"], "GameStarted");
            EXPECT_EQ(r["arguments"]["levelLabel"], "GameStart");
        } else {
            EXPECT_EQ(r["operation"], "GameFinished");
            EXPECT_EQ(r["arguments"]["completed"], run["outcome"] == "completed");
            EXPECT_EQ(r["arguments"]["levelLabel"], "Coins" + run["wallet"].get<std::string>());
        }
    }

    testing::TempFolder quiet;
    const Output none = Play(fmt::format(
        "--headless --autoplay --runs 1 --seed 7 --no-analytics --data-dir '{}'", quiet.Path().string()));
    ASSERT_EQ(none.exitCode, 0) << none.raw;
    EXPECT_FALSE(std::filesystem::exists(quiet.Path() / "analytics.jsonl"));
}

TEST(AutoplayBinary, TheBotsFlagsAreChecked) {
    struct Case {
        const char* arguments;
        const char* why;
    };
    const Case cases[] = {
        {"--headless --runs 2", "--runs needs --autoplay"},
        {"--headless --autoplay-turn-back 0.5", "the threshold needs --autoplay"},
        {"--headless --autoplay --autoplay-turn-back 1.5", "a fraction above 1"},
        {"--headless --autoplay --runs 0", "no runs"},
    };
    for (const Case& c : cases) {
        const Output out = Play(std::string(c.arguments) + " --fresh --frames 1");
        EXPECT_NE(out.exitCode, 0) << c.why;
        EXPECT_TRUE(out.lines.empty()) << c.why;
    }
}

}  // namespace
}  // namespace hh
