// Runs the built game as a player would start it and inspects what it leaves in the data folder.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/loader/ContentLoader.h"
#include "core/Assets.h"
#include "persistence/CharacterCredentialSaveData.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

RunResult RunGame(const std::string& arguments, const testing::TempFolder& scratch) {
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const std::string command = fmt::format("'{}' {} 2>'{}'", HH_GAME_BINARY, arguments, errFile.string());
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
}

std::map<std::string, PreferenceValue> StoreContents(const std::filesystem::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    std::map<std::string, PreferenceValue> out;
    if (!store) return out;
    for (const std::string& key : store->Keys()) out.emplace(key, *store->Read(key));
    return out;
}

class GameBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, content, error)) << error;
        std::filesystem::create_directory(data.Path() / "d");
    }
    std::string Arguments() const {
        return fmt::format("--headless --scene GamePlay --frames 30 --data-dir '{}'",
                           (data.Path() / "d").string());
    }
    std::filesystem::path StoreFile() const { return data.Path() / "d" / "prefs.sqlite3"; }

    Assets content;  // the shipped content, to know which characters to expect
    testing::TempFolder data;
};

TEST_F(GameBinaryTest, AFreshStartSeedsTheStoreAndASecondStartChangesNothing) {
    const RunResult first = RunGame(Arguments(), data);
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    const auto after = StoreContents(StoreFile());
    // The first launch's lesson starts a run at once, which starts the first character's refill timer
    // and makes it the one the menu comes back on; the mark says the timer's clock is in UTC.
    std::vector<std::string> expected = {
        "CharacterEnergyTimeLeft1", "CharacterEnergyTimer1", "CharacterUnlock1",    "Coins",
        "EnergyClockUtc",           "GameVersion1",          "LastPlayedCharacter", "StartGamePlayCount"};
    const auto& players = content.single<PlayersContainerAsset>().players;
    for (const PlayerCredentialsAsset* p : players) {
        expected.push_back(fmt::format("CharacterCredentialSaveData{}", p->characterIdentity->Id));
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> keys;
    for (const auto& [key, value] : after) keys.push_back(key);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(after.at("Coins"), PreferenceValue{std::string("0")});
    EXPECT_EQ(after.at("CharacterUnlock1"), PreferenceValue{int32_t{1}});

    // Each record holds its character's authored values.
    for (const PlayerCredentialsAsset* p : players) {
        const auto& text = std::get<std::string>(
            after.at(fmt::format("CharacterCredentialSaveData{}", p->characterIdentity->Id)));
        const auto record = FromJson<CharacterCredentialSaveData>(text);
        ASSERT_TRUE(record) << text;
        EXPECT_EQ(record->OriginalSpeed, p->InitialSpeed);
        EXPECT_EQ(record->SpeedUpgradePrice, p->InitialSpeedUpgradePrice);
        EXPECT_EQ(record->Energy, p->playerCredentials.totalEnergy);
    }

    // Progress made in between: coins, an equipped hat and an upgraded second character. A start that
    // seeded again, or wrote records from the authored values, would undo some of it.
    {
        auto store = SqlitePreferenceStore::Open(StoreFile());
        ASSERT_TRUE(store);
        store->SetString("Coins", "250");
        store->SetInt("HatSelected", 2);
        // The second character as authored, with its speed upgraded.
        ASSERT_GE(players.size(), 2u);
        const PlayerCredentialsAsset& second = *players[1];
        CharacterCredentialSaveData upgraded;
        upgraded.OriginalStamina = second.InitialStamina;
        upgraded.OrginalStrengthOfHoldingCoins = second.InitialStrengthOfHoldingCoins;
        upgraded.OriginalMudSpeed = second.InitialMudSpeed;
        upgraded.OriginalJumpSpeed = second.InitialJumpSpeed;
        upgraded.OriginalSpeed = 6.0f;
        upgraded.SpeedUpgradePrice = 30;
        store->SetString("CharacterCredentialSaveData2", ToJson(upgraded));
    }
    auto played = StoreContents(StoreFile());

    const RunResult second = RunGame(Arguments(), data);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    auto replayed = StoreContents(StoreFile());
    // The refill timer counts down while the game runs and is stamped with the wall clock when saved;
    // everything else stays as it was.
    const float left = std::get<float>(replayed.at("CharacterEnergyTimeLeft1"));
    EXPECT_LE(left, std::get<float>(played.at("CharacterEnergyTimeLeft1")));
    EXPECT_GT(left, 350.0f);
    EXPECT_GE(std::get<std::string>(replayed.at("CharacterEnergyTimer1")),
              std::get<std::string>(played.at("CharacterEnergyTimer1")));
    for (auto* contents : {&played, &replayed}) {
        contents->erase("CharacterEnergyTimeLeft1");
        contents->erase("CharacterEnergyTimer1");
    }
    EXPECT_EQ(replayed, played);
}

TEST_F(GameBinaryTest, AnUnopenableStoreIsAClearErrorAndAFailedStart) {
    // A folder where the store file should be: nothing can open it as a database.
    std::filesystem::create_directory(StoreFile());
    const RunResult run = RunGame(Arguments(), data);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("preference store"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("prefs.sqlite3"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));  // left as it was
}

TEST_F(GameBinaryTest, ASecondCopyOnTheSameFolderEndsAtOnceAndTheFirstLosesNothing) {
    const std::string folder = (data.Path() / "d").string();
    // The first copy shops through many runs, as in the case where two copies lost paid upgrades.
    const std::string frames = "40000";
    const char* argv[] = {HH_GAME_BINARY, "--headless",   "--autoplay", "--autoplay-shop", "--seed", "3",
                          "--frames",     frames.c_str(), "--data-dir", folder.c_str(),    nullptr};
    pid_t first = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (data.Path() / "first.out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(posix_spawn(&first, HH_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Wait until the first copy holds the folder.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        bool busy = false;
        std::string ignored;
        held = !DataFolderLock::Acquire(folder, &ignored, &busy) && busy;
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held) << "the first copy never took the folder";

    const auto started = std::chrono::steady_clock::now();
    const RunResult second =
        RunGame(fmt::format("--headless --autoplay --autoplay-shop --seed 4 --data-dir '{}'", folder), data);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.errors.find("another copy of the game is using " + folder), std::string::npos)
        << second.errors;
    EXPECT_LT(waited, std::chrono::seconds(3)) << "it ends at once, without waiting for the store";

    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Every upgrade the first copy reported is in the store: the second one wrote nothing over it.
    std::ifstream out(data.Path() / "first.out");
    std::map<std::string, int> bought;
    for (std::string line; std::getline(out, line);) {
        const auto run = nlohmann::json::parse(line);
        for (const auto& item : run.value("bought", nlohmann::json::array())) {
            if (run.value("character", 1) == 1) ++bought[item.get<std::string>()];
        }
    }
    ASSERT_FALSE(bought.empty()) << "the first copy bought nothing; the check needs purchases";
    const auto stored = StoreContents(StoreFile());
    const auto record =
        nlohmann::json::parse(std::get<std::string>(stored.at("CharacterCredentialSaveData1")));
    const auto& first1 = *content.single<PlayersContainerAsset>().players.at(0);
    const std::map<std::string, std::pair<const char*, int32_t>> prices = {
        {"Speed", {"SpeedUpgradePrice", first1.InitialSpeedUpgradePrice}},
        {"Stamina", {"StaminaUpgradePrice", first1.InitialStaminaUpgradePrice}},
        {"CarryCapacity",
         {"StrengthOfHoldingCoinUpgradePrice", first1.InitialStrengthOfHoldingCoinUpgradePrice}},
        {"Jump", {"JumpPrice", first1.InitialJumpUpgradePrice}},
    };
    for (const auto& [stat, count] : bought) {
        SCOPED_TRACE(stat);
        if (!prices.contains(stat)) continue;  // a belt
        const auto& [member, initial] = prices.at(stat);
        // At least: the last purchase may come after the last line the copy printed.
        EXPECT_GE(record.at(member).get<int32_t>(), initial + 10 * count);
    }
}

// A real full disk: a small file system of its own (a tmpfs in a user namespace; skipped where the
// system allows none), filled to the brim at start, and nearly so while the bot plays and shops.
TEST_F(GameBinaryTest, AFullDiskIsNamedOnceAndThenCounted) {
    const std::filesystem::path mount = data.Path() / "disk";
    std::filesystem::create_directory(mount);
    const auto onSmallDisk = [&](const std::string& script) {
        const std::string command = fmt::format(
            "unshare -rm sh -c 'mount -t tmpfs -o size=600k tmpfs {0} || exit 99; B={1}; D={0}/d; {2}' "
            ">'{3}' 2>'{4}'",
            mount.string(), HH_GAME_BINARY, script, (data.Path() / "out.txt").string(),
            (data.Path() / "err.txt").string());
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto errors = [&] {
        std::ifstream in(data.Path() / "err.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const std::string fill = "dd if=/dev/zero of=" + mount.string() + "/fill bs=1k 2>/dev/null";

    // Full before the start: named as such, and the probe file is gone.
    const int start =
        onSmallDisk(fill + "; $B --headless --frames 10 --data-dir $D; echo $? >&2; ls -a $D >&2");
    if (start == 99) GTEST_SKIP() << "no user namespaces here to mount a small file system";
    std::string said = errors();
    EXPECT_NE(said.find("the disk holding " + (mount / "d").string() + " is full"), std::string::npos)
        << said;
    EXPECT_NE(said.find("\n2\n"), std::string::npos) << said;
    EXPECT_EQ(said.find(".write-test"), std::string::npos) << said;

    // Nearly full while playing: said once, then counted in one closing line; the game plays on.
    onSmallDisk(
        "$B --headless --autoplay --runs 1 --seed 3 --data-dir $D >/dev/null; " + fill +
        "; truncate -s -44k " + mount.string() +
        "/fill; $B --headless --autoplay --autoplay-shop --seed 3 --frames 30000 --data-dir $D; echo $? >&2");
    said = errors();
    EXPECT_EQ(count(said, "is full"), 1u) << said;
    EXPECT_EQ(count(said, "more time"), 1u) << said;
    EXPECT_NE(said.find("\n0\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace hh
