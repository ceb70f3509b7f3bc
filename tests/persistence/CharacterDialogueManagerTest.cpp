/*
 * Moves character records between a preference file and the character assets through simulated
 * launches of the game. Several tests prepare the file with one Launch, drop it and build another
 * on the same path, so that the file alone carries state across. Opening the scene makes absent
 * records and loads the present ones into the assets; closing it, or raising the save event,
 * writes assets back. Values set on an asset before opening are therefore its starting state, and
 * values set afterwards are play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/RawStoreEdit.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// What the game holds between launches: a store file, and per launch the store and the character
// assets with their authored values.
class Launch {
  public:
    // Ids start at 1 while indexes start at 0: characters[1] has id 2 and speed 4 + 1 = 5. The
    // assets and the key asset hold plain pointers into this object, so a Launch must stay where
    // it was built.
    explicit Launch(const std::filesystem::path& file) : store(SqlitePreferenceStore::Open(file)) {
        keys.SetStore(store.get());
        keys.playersContainer = &players;
        for (size_t i = 0; i < characters.size(); ++i) {
            ids[i].Id = static_cast<int32_t>(i) + 1;
            characters[i].characterIdentity = &ids[i];
            characters[i].GameKeys = &keys;
            characters[i].InitialSpeed = characters[i].OriginalSpeed = 4.0f + static_cast<float>(i);
            players.players.push_back(&characters[i]);
        }
    }
    // Opens a scene holding the key store's seeder and the record manager, in that order.
    CharacterDialogueManager& OpenScene() {
        scene = std::make_unique<Scene>("GamePlay");
        scene->BeginBatch();
        // The seeder has to come first: seeding a new store resets characters that are not owned,
        // which after loading would wipe what the manager had just read from the records.
        scene->CreateGameObject("GameKeys").AddComponent<GameKeys>(GameKeys::Links{keys});
        auto& manager = scene->CreateGameObject("CharacterDialogueManager")
                            .AddComponent<CharacterDialogueManager>(
                                CharacterDialogueManager::Links{.playerContainer = players,
                                                                .gameKeys = keys,
                                                                .SaveCharacterCredentialsEvent = saveEvent});
        scene->EndBatch();
        return manager;
    }
    void CloseScene() { scene.reset(); }

    std::unique_ptr<SqlitePreferenceStore> store;
    GameKeysAsset keys;
    PlayersContainerAsset players;
    std::array<UniqueIdentityAsset, 2> ids;
    std::array<PlayerCredentialsAsset, 2> characters;
    DelegateWithPlayerCredentialsAsset saveEvent;
    // Declared last so that it is destroyed first. Closing the scene saves the characters, which
    // needs the event, the assets and the store to be still alive.
    std::unique_ptr<Scene> scene;
};

class CharacterDialogueManagerTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder / "prefs.sqlite3"; }
    testing::TempFolder folder;
};

TEST_F(CharacterDialogueManagerTest, AFreshStoreGetsOneRecordPerCharacterFromItsAsset) {
    Launch launch(File());
    launch.OpenScene();
    for (int32_t id : {1, 2}) {
        const auto record = launch.keys.GetCharacterCredentialSaveData(id);
        ASSERT_TRUE(record) << id;
        EXPECT_EQ(record->OriginalSpeed, 3.0f + static_cast<float>(id));
        EXPECT_EQ(record->HatIdentity, -1);
        EXPECT_EQ(record->BeltIdentity, -1);
    }
}

// The upgrades come after OpenScene because opening loads records over the assets. The inner block
// ends the first Launch, so its store is closed before the second one opens the file.
TEST_F(CharacterDialogueManagerTest, UpgradesSurviveARestart) {
    {
        Launch first(File());
        first.OpenScene();
        PlayerCredentialsAsset& c = first.characters[1];
        c.OriginalSpeed = 6.5f;
        c.OrginalStrengthOfHoldingCoins = 14;
        c.playerCredentials.SpeedUpgradePrice = 20;
        c.playerCredentials.Energy = 1;
        first.CloseScene();
    }
    Launch second(File());
    second.OpenScene();
    const PlayerCredentialsAsset& c = second.characters[1];
    // The new Launch set this speed to 5, so 6.5 can only have come from the file.
    EXPECT_EQ(c.OriginalSpeed, 6.5f);
    EXPECT_EQ(c.OrginalStrengthOfHoldingCoins, 14);
    EXPECT_EQ(c.playerCredentials.SpeedUpgradePrice, 20);
    EXPECT_EQ(c.playerCredentials.Energy, 1);
    EXPECT_EQ(second.characters[0].OriginalSpeed, 4.0f);
}

// Two characters change but the event names only the first. Record 1 must take 70 while record 2
// keeps the 40 it got at opening; a save of every character would show as 80.
TEST_F(CharacterDialogueManagerTest, TheSaveChannelWritesOneRecordAtOnce) {
    Launch first(File());
    first.OpenScene();
    first.characters[0].OriginalStamina = 70.0f;
    first.characters[1].OriginalStamina = 80.0f;
    first.saveEvent.Raise(&first.characters[0]);
    first.saveEvent.Raise(nullptr);  // no current character: nothing to do

    // Read back through a second connection while the scene is still open, as after a kill.
    Launch observer(File());
    EXPECT_EQ(observer.keys.GetCharacterCredentialSaveData(1)->OriginalStamina, 70.0f);
    EXPECT_EQ(observer.keys.GetCharacterCredentialSaveData(2)->OriginalStamina, 40.0f);
}

// Accessory ids in a record and in an asset live apart: loading leaves the asset's -1 alone, and
// saving leaves the record's 3 and 2 alone. A save therefore cannot build the record from the
// asset only; it has to carry the two stored ids over.
TEST_F(CharacterDialogueManagerTest, IdentityMembersAreIgnoredOnLoadAndKeptOnSave) {
    {
        Launch setup(File());
        CharacterCredentialSaveData record;
        record.OriginalSpeed = 5.0f;
        record.HatIdentity = 3;
        record.BeltIdentity = 2;
        setup.keys.SetCharacterCredentialSaveData(1, record);
    }
    Launch launch(File());
    launch.characters[0].playerCredentials.HatIdentity = -1;
    launch.OpenScene();
    EXPECT_EQ(launch.characters[0].OriginalSpeed, 5.0f);
    EXPECT_EQ(launch.characters[0].playerCredentials.HatIdentity, -1);
    launch.characters[0].OriginalSpeed = 5.5f;
    launch.CloseScene();
    const auto saved = launch.keys.GetCharacterCredentialSaveData(1);
    EXPECT_EQ(saved->OriginalSpeed, 5.5f);
    EXPECT_EQ(saved->HatIdentity, 3);
    EXPECT_EQ(saved->BeltIdentity, 2);
}

// Keys of the copies kept of unreadable records of character `id`.
std::vector<std::string> KeptCopies(const PreferenceStore& store, int32_t id) {
    std::vector<std::string> kept;
    // The dot after the id ends the number: without it, the prefix for id 2 would also match the
    // keys of id 20.
    const std::string prefix = "CharacterCredentialSaveData" + std::to_string(id) + ".unreadable-";
    for (const std::string& key : store.Keys()) {
        if (key.rfind(prefix, 0) == 0) kept.push_back(key);
    }
    return kept;
}

// Gives character 2 authored values unlike a default record's and upgrades unlike both, so that
// neither a reset nor a load of defaults could pass for the other.
void AuthorSecondCharacter(Launch& launch) {
    // Call this before OpenScene. InitialSpeed stays at the 5 set by Launch, so a reset must turn
    // speed 6.25 into 5, stamina 75 into 60, energy 2 into the capacity 5, and the prices 70 and
    // 45 into 30 and 25.
    PlayerCredentialsAsset& c = launch.characters[1];
    c.InitialStamina = 60.0f;
    c.InitialSpeedUpgradePrice = 30;
    c.InitialJumpUpgradePrice = 25;
    c.playerCredentials.totalEnergy = 5;
    c.OriginalSpeed = 6.25f;
    c.OriginalStamina = 75.0f;
    c.playerCredentials.Energy = 2;
    c.playerCredentials.SpeedUpgradePrice = 70;
    c.playerCredentials.JumpPrice = 45;
}

TEST_F(CharacterDialogueManagerTest, MissingMembersTakeThatCharactersAuthoredValues) {
    for (const char* text : {"{}", R"({"OriginalSpeed":6.5,"JumpPrice":55})"}) {
        SCOPED_TRACE(text);
        // Every pass needs an unseeded file. The Launch objects of the pass before are gone by
        // now, and removing a file that is absent is no error.
        std::filesystem::remove(File());
        {
            Launch setup(File());
            // With the store seeded here, the launch below is no first start and seeding resets
            // nobody; the authored values checked below must then come from loading the record.
            setup.keys.Initialization();
            setup.store->SetString("CharacterCredentialSaveData2", text);
        }
        Launch launch(File());
        AuthorSecondCharacter(launch);
        const bool hasSpeed = std::string(text) != "{}";
        launch.OpenScene();
        const PlayerCredentialsAsset& c = launch.characters[1];
        // A stored member wins, 6.5; a missing one falls back to the authored 5, not to the
        // upgraded 6.25 the asset held before loading.
        EXPECT_EQ(c.OriginalSpeed, hasSpeed ? 6.5f : 5.0f);
        EXPECT_EQ(c.OriginalStamina, 60.0f);
        EXPECT_EQ(c.playerCredentials.totalEnergy, 5);
        EXPECT_EQ(c.playerCredentials.Energy, 5);
        EXPECT_EQ(c.playerCredentials.SpeedUpgradePrice, 30);
        EXPECT_EQ(c.playerCredentials.JumpPrice, hasSpeed ? 55 : 25);
        launch.CloseScene();
        const auto saved = launch.keys.GetCharacterCredentialSaveData(2);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->OriginalStamina, 60.0f);
        EXPECT_EQ(saved->SpeedUpgradePrice, 30);
        EXPECT_EQ(saved->Energy, 5);
        EXPECT_TRUE(KeptCopies(*launch.store, 2).empty());
    }
}

TEST_F(CharacterDialogueManagerTest, ValuesOutOfRangeAreLoadedAndSavedAtTheNearestValidValue) {
    {
        Launch setup(File());
        setup.keys.Initialization();
        // Three numbers here break a bound: speed 99 comes down to 10, while energy -3 and price
        // -40 come up to 0. The saved records must show the same limits after closing.
        setup.store->SetString("CharacterCredentialSaveData2",
                               R"({"OriginalSpeed":99,"totalEnergy":3,"Energy":-3,"SpeedUpgradePrice":-40})");
        setup.store->SetString("CharacterCredentialSaveData1", R"({"totalEnergy":3,"Energy":8})");
    }
    Launch launch(File());
    launch.OpenScene();
    EXPECT_EQ(launch.characters[1].OriginalSpeed, 10.0f);
    EXPECT_EQ(launch.characters[1].playerCredentials.Energy, 0);
    EXPECT_EQ(launch.characters[1].playerCredentials.SpeedUpgradePrice, 0);
    // Energy 8 is cut to 3, the capacity this asset has without Launch setting one.
    EXPECT_EQ(launch.characters[0].playerCredentials.Energy, 3);
    launch.CloseScene();
    EXPECT_EQ(launch.keys.GetCharacterCredentialSaveData(2)->OriginalSpeed, 10.0f);
    EXPECT_EQ(launch.keys.GetCharacterCredentialSaveData(2)->Energy, 0);
    EXPECT_EQ(launch.keys.GetCharacterCredentialSaveData(2)->SpeedUpgradePrice, 0);
    EXPECT_EQ(launch.keys.GetCharacterCredentialSaveData(1)->Energy, 3);
}

// The capacity is authored: a record that claims more (or less) loads with the authored capacity,
// its energy within it, and is saved back with the authored capacity under the same key.
TEST_F(CharacterDialogueManagerTest, AStoredCapacityNeverReplacesTheAuthoredOne) {
    struct Case {
        const char* record;
        int32_t energy;  // what the character has after loading
    };
    // With a capacity of 5 authored, stored energies of 1000000 and 999999 come down to 5, and 2
    // stays. In the last case 4 exceeds the stored capacity 2 but fits the authored one, so it
    // stays too: the stored capacity does not even limit the energy.
    const Case cases[] = {
        {R"({"totalEnergy":1000000,"Energy":1000000})", 5},
        {R"({"totalEnergy":1000000,"Energy":999999})", 5},
        {R"({"totalEnergy":1000000,"Energy":2})", 2},
        {R"({"totalEnergy":2,"Energy":4})", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::filesystem::remove(File());
        {
            Launch setup(File());
            setup.keys.Initialization();
            setup.store->SetString("CharacterCredentialSaveData2", c.record);
        }
        Launch launch(File());
        AuthorSecondCharacter(launch);
        launch.OpenScene();
        EXPECT_EQ(launch.characters[1].playerCredentials.totalEnergy, 5);
        EXPECT_EQ(launch.characters[1].playerCredentials.Energy, c.energy);
        launch.CloseScene();
        const auto saved = launch.keys.GetCharacterCredentialSaveData(2);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->totalEnergy, 5);
        EXPECT_EQ(saved->Energy, c.energy);
        // The raw text is searched too, since a reader that corrected the capacity would hide a
        // wrong stored one. The comma after the 5 keeps 50 or 5000000 from matching.
        EXPECT_NE(launch.store->GetString("CharacterCredentialSaveData2", "").find(R"("totalEnergy":5,)"),
                  std::string::npos);
    }
}

TEST_F(CharacterDialogueManagerTest, AnUnreadableRecordIsKeptAsideAndTheCharacterStartsOver) {
    // Closing the brace after the loop keeps this well-formed JSON, just past kMaxRecordBytes, so
    // its length is what makes it unreadable.
    std::string huge = R"({"OriginalSpeed":6)";
    while (huge.size() <= GameKeysAsset::kMaxRecordBytes) huge += R"(,"member":1)";
    huge += "}";
    const std::vector<PreferenceValue> stored = {
        std::string(R"({"OriginalSpeed":"fast","Energy":1})"),  // one member of the wrong kind
        std::string("not json"), int32_t{5},                    // not a text at all
        huge,                                                   // far longer than any record
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove(File());
        {
            Launch setup(File());
            setup.keys.Initialization();
            // Write takes the value with its kind, so the integer 5 is stored as an integer;
            // SetString could not produce that case.
            setup.store->Write("CharacterCredentialSaveData2", stored[i]);
        }
        Launch launch(File());
        AuthorSecondCharacter(launch);
        ::testing::internal::CaptureStderr();
        launch.OpenScene();
        const std::string messages = ::testing::internal::GetCapturedStderr();

        const std::vector<std::string> kept = KeptCopies(*launch.store, 2);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(launch.store->Read(kept[0]), stored[i]) << "the copy is the record as it was";
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
        EXPECT_NE(messages.find("character 2"), std::string::npos) << messages;
        EXPECT_NE(messages.find(kept[0]), std::string::npos) << messages;
        // Reset to the authored values, with a sound record holding them.
        const PlayerCredentialsAsset& c = launch.characters[1];
        EXPECT_EQ(c.OriginalSpeed, 5.0f);
        EXPECT_EQ(c.OriginalStamina, 60.0f);
        // The first record held a readable energy of 1, yet the result is 5: one bad member
        // discards the whole record and nothing is salvaged from it.
        EXPECT_EQ(c.playerCredentials.Energy, 5);
        EXPECT_EQ(c.playerCredentials.SpeedUpgradePrice, 30);
        const auto fresh = launch.keys.GetCharacterCredentialSaveData(2);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(ToJson(*fresh), ToJson(CharacterCredentialSaveData::Authored(c)));
        EXPECT_EQ(launch.characters[0].OriginalSpeed, 4.0f) << "the other character is untouched";
    }
}

// A record edited into a value of a type no accessor reads (a BLOB, a NULL) is still kept, as it is,
// and the message names the copy and what was wrong.
TEST_F(CharacterDialogueManagerTest, ARecordOfNoReadableKindIsKeptAsItIs) {
    for (const char* value : {"x'7b7d'", "NULL"}) {
        SCOPED_TRACE(value);
        std::filesystem::remove(File());
        {
            Launch setup(File());
            setup.keys.Initialization();
        }
        // The edit runs between launches, directly in SQL. The value is pasted in without quotes,
        // so SQLite sees a BLOB or NULL literal and not a piece of text.
        ASSERT_TRUE(testing::RawExec(
            File(),
            std::string("INSERT OR REPLACE INTO preferences VALUES ('CharacterCredentialSaveData2', 2, ") +
                value + ")"));
        Launch launch(File());
        ::testing::internal::CaptureStderr();
        launch.OpenScene();
        const std::string messages = ::testing::internal::GetCapturedStderr();
        const std::vector<std::string> kept = KeptCopies(*launch.store, 2);
        ASSERT_EQ(kept.size(), 1u) << messages;
        EXPECT_NE(messages.find("(it is not a text); it was kept as \"" + kept[0] + "\""), std::string::npos)
            << messages;
        // The copy is compared as an SQL literal, whose hex digits come back in upper case; hence
        // X'7B7D' for x'7b7d'.
        EXPECT_EQ(testing::RawQuoted(File(), kept[0]), std::string(value) == "NULL" ? "NULL" : "X'7B7D'")
            << "the copy is the value as it was";
        EXPECT_TRUE(launch.keys.GetCharacterCredentialSaveData(2)) << "a sound record took its place";
    }
}

TEST_F(CharacterDialogueManagerTest, ARecordBrokenDuringPlayIsKeptAsideAndRewrittenFromTheCharacter) {
    Launch launch(File());
    launch.OpenScene();
    launch.characters[1].OriginalSpeed = 6.5f;
    launch.store->SetString("CharacterCredentialSaveData2", "{broken");
    ::testing::internal::CaptureStderr();
    launch.saveEvent.Raise(&launch.characters[1]);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    const std::vector<std::string> kept = KeptCopies(*launch.store, 2);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(launch.store->GetString(kept[0]), "{broken");
    EXPECT_NE(messages.find(kept[0]), std::string::npos) << messages;
    // With the stored text useless, the new record is built from the character as it now is, 6.5
    // included, not from its authored values.
    EXPECT_EQ(launch.keys.GetCharacterCredentialSaveData(2)->OriginalSpeed, 6.5f);

    // A second unreadable record in the same second gets its own copy.
    launch.store->SetString("CharacterCredentialSaveData2", "[]");
    ::testing::internal::CaptureStderr();
    launch.saveEvent.Raise(&launch.characters[1]);
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_EQ(KeptCopies(*launch.store, 2).size(), 2u);
    // kept[0] was listed before the second save; the same text under it shows that the later copy
    // got a name of its own instead of replacing the first.
    EXPECT_EQ(launch.store->GetString(kept[0]), "{broken");
}

TEST_F(CharacterDialogueManagerTest, ARecordRemovedDuringPlayIsNotWrittenBack) {
    Launch launch(File());
    launch.OpenScene();
    // Closing updates only records that still have their key. Opening made both; after this
    // removal record 2 is the one left to write, so the removal is not undone.
    launch.store->DeleteKey("CharacterCredentialSaveData1");
    launch.CloseScene();
    EXPECT_FALSE(launch.keys.HasKeyCharacterCredentialSaveData(1));
    EXPECT_TRUE(launch.keys.HasKeyCharacterCredentialSaveData(2));
}

}  // namespace
}  // namespace hh
