#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// What the game holds between launches: a store file, and per launch the store and the character
// assets with their authored values.
class Launch {
  public:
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
        scene->CreateGameObject("GameKeys").AddComponent<GameKeys>().gameKeysAsset = &keys;
        auto& manager =
            scene->CreateGameObject("CharacterDialogueManager").AddComponent<CharacterDialogueManager>();
        manager.playerContainer = &players;
        manager.gameKeys = &keys;
        manager.SaveCharacterCredentialsEvent = &saveEvent;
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
    EXPECT_EQ(c.OriginalSpeed, 6.5f);
    EXPECT_EQ(c.OrginalStrengthOfHoldingCoins, 14);
    EXPECT_EQ(c.playerCredentials.SpeedUpgradePrice, 20);
    EXPECT_EQ(c.playerCredentials.Energy, 1);
    EXPECT_EQ(second.characters[0].OriginalSpeed, 4.0f);
}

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

TEST_F(CharacterDialogueManagerTest, AnUnsoundRecordKeepsTheCharacterAndIsRewrittenWhole) {
    {
        Launch setup(File());
        setup.keys.Initialization();  // an earlier launch seeded the store
        setup.store->SetString("CharacterCredentialSaveData2", R"({"OriginalSpeed":"fast","Energy":1})");
    }
    Launch launch(File());
    // Values that are neither the authored nor a fresh record's, so neither a reset nor a load of
    // defaults could pass for keeping them.
    launch.characters[1].OriginalSpeed = 6.25f;
    launch.characters[1].playerCredentials.Energy = 2;
    launch.OpenScene();
    EXPECT_EQ(launch.characters[1].OriginalSpeed, 6.25f);
    EXPECT_EQ(launch.characters[1].playerCredentials.Energy, 2);

    launch.CloseScene();
    const auto saved = launch.keys.GetCharacterCredentialSaveData(2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->OriginalSpeed, 6.25f);
    EXPECT_EQ(saved->Energy, 2);
}

TEST_F(CharacterDialogueManagerTest, ARecordRemovedDuringPlayIsNotWrittenBack) {
    Launch launch(File());
    launch.OpenScene();
    launch.store->DeleteKey("CharacterCredentialSaveData1");
    launch.CloseScene();
    EXPECT_FALSE(launch.keys.HasKeyCharacterCredentialSaveData(1));
    EXPECT_TRUE(launch.keys.HasKeyCharacterCredentialSaveData(2));
}

}  // namespace
}  // namespace hh
