// Runs the built game as a player would start it and inspects what it leaves in the data folder.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/data/ContentLoader.h"
#include "core/Assets.h"
#include "persistence/CharacterCredentialSaveData.h"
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
    // and makes it the one the menu comes back on.
    std::vector<std::string> expected = {
        "CharacterEnergyTimeLeft1", "CharacterEnergyTimer1", "CharacterUnlock1", "Coins", "GameVersion1",
        "LastPlayedCharacter",      "StartGamePlayCount"};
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

}  // namespace
}  // namespace hh
