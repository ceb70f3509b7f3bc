// The autoplay bot, run through the built game headless as a tester would: it plays runs through the
// buttons, writes one JSON line per finished run and ends after the asked number of runs; the wallet it
// reports is the one left in the data folder's store.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/RawStoreEdit.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Starts the game binary as a child process and judges it from outside, by its exit code, the JSON
// lines it prints and the files it leaves behind. Play builds the command line, runs it and sorts
// the output into an Output; the tests then match those lines against the flags they passed.
// StoredWallet and JsonLines read the store and the analytics file back after the process has
// ended, so those tests hand the game a temporary folder of their own through --data-dir. Tests
// that need only the printed lines pass --fresh or play by seed instead.
struct Output {
    // Starts at -1 so that an Output nobody filled cannot pass for a successful exit.
    int exitCode = -1;
    // Only the lines that parsed as JSON, in the order they were printed.
    std::vector<nlohmann::json> lines;
    std::string raw;
};

// The arguments are pasted into the command unquoted so that they split into separate flags, which
// leaves it to the caller to quote a path inside them. Error output is merged into the captured
// text, so a refused flag's message shows up in raw.
Output Play(const std::string& arguments) {
    const std::string command = fmt::format("'{}' {} 2>&1", HH_GAME_BINARY, arguments);
    Output out;
    const testing::ProcessOutput run = testing::RunProcess(command);
    out.raw = run.out;
    out.exitCode = run.exitCode;
    std::istringstream text(out.raw);
    for (std::string line; std::getline(text, line);) {
        // With the last argument false a parse error throws nothing and comes back as a discarded
        // value, so ordinary log text between the run lines is passed over. Any valid JSON counts,
        // though: a log line holding just a number would be taken for a run.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) out.lines.push_back(parsed);
    }
    return out;
}

// The two fallback texts can never equal a wallet, so a missing key or a store that did not open
// also fails the caller's comparison. The check here is an EXPECT because ASSERT macros cannot be
// used in a function that returns a value.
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
        // A failed run loses its whole pile, however much coinsCarried says. The banked amount is
        // a string, the carried one a number.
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
    // The data folder is new, so the wallet starts from nothing and must equal the running sum.
    // Piles of 12 and then 9 would have to give the wallets "12" and "21".
    long wallet = 0;
    for (const nlohmann::json& line : out.lines) {
        SCOPED_TRACE(line.dump());
        // Stops the test here, because the sums below hold only when each run brought its pile
        // home.
        ASSERT_EQ(line["outcome"], "completed");
        EXPECT_EQ(line["coinsBanked"], std::to_string(line["coinsCarried"].get<int>()));
        wallet += line["coinsCarried"].get<int>();
        EXPECT_EQ(line["wallet"], std::to_string(wallet));
    }
    EXPECT_EQ(StoredWallet(data.Path()), std::to_string(wallet));
}

// Stricter than Play: each line has to parse. A broken line fails the check but is still added, so
// the count stays that of the file's lines. A file that cannot be opened gives an empty list,
// which the caller's size check catches.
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
    // Two runs with a start and a finish report each.
    ASSERT_EQ(reports.size(), 4u);
    for (size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& r = reports[i];
        SCOPED_TRACE(r.dump());
        ASSERT_TRUE(r.is_object());
        EXPECT_TRUE(r["time"].is_string());
        // Reports come in pairs, so 0 and 1 belong to the first run and 2 and 3 to the second; the
        // even one of a pair is the start.
        const nlohmann::json& run = out.lines[i / 2];
        if (i % 2 == 0) {
            EXPECT_EQ(r["operation"], "GameStarted");
            EXPECT_EQ(r["arguments"]["levelLabel"], "GameStart");
        } else {
            EXPECT_EQ(r["operation"], "GameFinished");
            EXPECT_EQ(r["arguments"]["completed"], run["outcome"] == "completed");
            // The finish label carries the wallet after the run: a wallet of "37" gives "Coins37".
            EXPECT_EQ(r["arguments"]["levelLabel"], "Coins" + run["wallet"].get<std::string>());
        }
    }

    // A second folder, since the first already holds an analytics file and would hide whether the
    // flag kept one from being written.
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
        {"--headless --autoplay --autoplay-turn-back 0.5 --autoplay-never-turn-back", "two policies"},
        {"--headless --autoplay --autoplay-turn-back-pile 10 --autoplay-turn-back-margin 2", "two policies"},
        {"--headless --autoplay --autoplay-turn-back-pile 0", "a pile of nothing"},
        {"--headless --autoplay --autoplay-turn-back-margin -1", "a negative margin"},
        {"--headless --autoplay-never-turn-back", "a policy needs --autoplay"},
        {"--headless --autoplay-shop", "shopping needs --autoplay"},
        {"--headless --autoplay --autoplay-sell 2", "selling needs shopping"},
        {"--headless --autoplay --autoplay-shop --autoplay-sell -1", "a negative count of runs"},
        {"--headless --autoplay --autoplay-shop --autoplay-sell", "no count of runs"},
        {"--headless --report r.json", "a report needs --autoplay"},
        {"--headless --autoplay --seeds 5..2", "seeds backwards"},
        {"--headless --autoplay --seeds 1-3", "not a range"},
        {"--headless --autoplay --seeds 1..", "half a range"},
        {"--headless --autoplay --seeds 1..2 --seed 3", "seeds and a seed"},
    };
    for (const Case& c : cases) {
        // The frame limit keeps a wrongly accepted case from playing on. The case that ends in
        // --autoplay-sell is followed directly by --fresh, so it finds a flag where its count
        // should be.
        const Output out = Play(std::string(c.arguments) + " --fresh --frames 1");
        EXPECT_NE(out.exitCode, 0) << c.why;
        EXPECT_TRUE(out.lines.empty()) << c.why;
    }
}

// Each policy as its runs show it (the first launch's lesson run aside, which its hint turns back).
TEST(AutoplayBinary, ThePoliciesTurnBackAtAPileAtThePointOfNoReturnOrNever) {
    struct Case {
        const char* flags;
        const char* why;
    };
    const Case cases[] = {
        {"--autoplay-turn-back-pile 12", "a pile of 12"},
        {"--autoplay-turn-back-margin 4", "the point of no return plus 4"},
        {"--autoplay-never-turn-back", "never"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Output out = Play(fmt::format("--headless --autoplay {} --runs 3 --seed 5 --fresh", c.flags));
        ASSERT_EQ(out.exitCode, 0) << out.raw;
        ASSERT_EQ(out.lines.size(), 3u) << out.raw;
        EXPECT_TRUE(out.lines[0]["tutorial"].get<bool>()) << "a first launch starts with the lesson";
        for (size_t i = 1; i < out.lines.size(); ++i) {
            const nlohmann::json& line = out.lines[i];
            SCOPED_TRACE(line.dump());
            EXPECT_FALSE(line["tutorial"].get<bool>());
            EXPECT_GT(line["hurdlesHit"].get<int>() + line["hurdlesCleared"].get<int>(), 0)
                << "hurdles were met";
            // The checks are picked by the case's text, so rewording a case above means rewording
            // its comparison here too; otherwise its own check is silently skipped, or "never"
            // falls into the branch that expects a turn.
            if (std::string(c.why) == "never") {
                EXPECT_TRUE(line["turnBackDistance"].is_null());
                EXPECT_EQ(line["outcome"], "failed") << "the way out ends with the stamina";
            } else {
                ASSERT_TRUE(line["turnBackDistance"].is_number());
                EXPECT_GT(line["turnBackStamina"].get<double>(), 0.0);
            }
            if (std::string(c.why) == "a pile of 12") {
                EXPECT_GE(line["coinsCarried"].get<int>(), 12);
            }
            if (std::string(c.why) == "the point of no return plus 4") {
                EXPECT_EQ(line["outcome"], "completed") << "the margin leaves enough to get home";
            }
        }
    }
}

TEST(AutoplayBinary, SeedsEachPlayAFirstLaunchAndTheReportSumsThemUp) {
    testing::TempFolder folder;
    const std::filesystem::path report = folder.Path() / "report.json";
    const Output out =
        Play(fmt::format("--headless --autoplay --autoplay-turn-back 0.6 --seeds 3..4 --runs 2 "
                         "--no-analytics --report '{}'",
                         report.string()));
    ASSERT_EQ(out.exitCode, 0) << out.raw;
    // Two seeds of two runs each, printed seed by seed.
    ASSERT_EQ(out.lines.size(), 4u) << out.raw;
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    // Also fails when the report was never written, as an unopened stream parses to a discarded
    // value.
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["policy"], "stamina 0.60");
    ASSERT_EQ(r["runs"].size(), 4u);
    const int seeds[] = {3, 3, 4, 4};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(r["runs"][i].dump());
        EXPECT_EQ(r["runs"][i], out.lines[i]) << "the report holds the lines as printed";
        EXPECT_EQ(r["runs"][i]["seed"], seeds[i]);
        // The run number restarts with the seed: 1, 2, 1, 2.
        EXPECT_EQ(r["runs"][i]["run"], i % 2 + 1) << "each seed starts afresh";
        EXPECT_EQ(r["runs"][i]["tutorial"], i % 2 == 0) << "with the first launch's lesson";
    }
    const nlohmann::json& summary = r["summary"];
    // Four runs less the one lesson run of each seed.
    EXPECT_EQ(summary["runs"], 2) << "the lessons are left out";
    EXPECT_EQ(summary["runsToFirstUpgrade"]["seeds"], 2);
    EXPECT_GT(r["prices"]["firstUpgrade"].get<int>(), 0);
    EXPECT_GT(r["prices"]["secondCharacter"].get<int>(), r["prices"]["firstUpgrade"].get<int>());
    int completed = 0;
    for (size_t i : {1u, 3u}) completed += out.lines[i]["outcome"] == "completed" ? 1 : 0;
    EXPECT_DOUBLE_EQ(summary["bankRate"].get<double>(), completed / 2.0);
}

TEST(AutoplayBinary, ShoppingBuysTheCheapestUpgradeThenTheFirstBeltThroughTheMenu) {
    testing::TempFolder data;
    const Output out = Play(fmt::format(
        "--headless --autoplay --autoplay-shop --runs 6 --seed 3 --data-dir '{}'", data.Path().string()));
    ASSERT_EQ(out.exitCode, 0) << out.raw;
    ASSERT_EQ(out.lines.size(), 6u) << out.raw;
    // Purchases are joined across all the lines, so their order counts and not the run before
    // which they were made.
    std::vector<std::string> bought;
    for (const nlohmann::json& line : out.lines) {
        for (const nlohmann::json& item : line["bought"]) bought.push_back(item.get<std::string>());
    }
    // Guards the two indexed reads below.
    ASSERT_GE(bought.size(), 2u) << out.raw;
    EXPECT_NE(bought[0], "Belt1") << "an upgrade first";
    EXPECT_EQ(bought[1], "Belt1") << "then the belt, before any other upgrade";
    std::string error;
    auto store = SqlitePreferenceStore::Open(data.Path() / "prefs.sqlite3", &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("BeltUnlock1", 0), 1) << "the belt is owned";
    // Holds only if nothing is spent after the last run's line has been printed.
    EXPECT_EQ(store->GetString("Coins", ""), out.lines.back()["wallet"].get<std::string>());
}

// Stores edited by hand into states where no run could start: the game repairs them on load (the
// starter character unlocked, a refill started, the time left clamped to the period), so the bot plays.
TEST(AutoplayBinary, HandEditedStatesThatBlockPlayAreRepairedAndTheBotPlays) {
    // Ends in a semicolon so that a case can append a second statement. It rewrites just the
    // Energy member inside each character's saved JSON.
    const char* energyZero =
        "UPDATE preferences SET value = json_set(value, '$.Energy', 0) WHERE key LIKE "
        "'CharacterCredentialSaveData%';";
    // The two energy cases differ in the timer: one leaves an absurd time in place, the other
    // deletes each key that starts with CharacterEnergyTime, the time left included.
    const struct {
        const char* name;
        std::string sql;
    } cases[] = {
        {"the starter character locked", "UPDATE preferences SET value = 0 WHERE key = 'CharacterUnlock1'"},
        {"a time left far past the period",
         std::string(energyZero) +
             "UPDATE preferences SET value = 3e38 WHERE key = 'CharacterEnergyTimeLeft1'"},
        {"no energy and no timer",
         std::string(energyZero) + "DELETE FROM preferences WHERE key LIKE 'CharacterEnergyTime%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder data;
        // This first run fills the store. The edits are mostly UPDATEs, which change nothing where
        // a row does not exist yet.
        const Output seeded = Play(
            fmt::format("--headless --autoplay --runs 1 --seed 3 --data-dir '{}'", data.Path().string()));
        ASSERT_EQ(seeded.exitCode, 0) << seeded.raw;
        ASSERT_TRUE(testing::RawExec(data / "prefs.sqlite3", c.sql));
        // Seven minutes of game time: a refill of six and a run.
        const Output out = Play(fmt::format(
            "--headless --autoplay --runs 1 --seed 3 --frames 26000 --data-dir '{}'", data.Path().string()));
        EXPECT_EQ(out.exitCode, 0) << out.raw;
        EXPECT_EQ(out.lines.size(), 1u) << out.raw;
    }
}

}  // namespace
}  // namespace hh
