/*
 * Checks the keys, defaults and seeding of GameKeysAsset. Some tests drive the asset over an
 * in-memory store and compare the store's contents; those about a killed process, a foreign value
 * or a reopened wallet use a SQLite file. Seeding turns on GameVersion1: without it,
 * Initialization writes the starting values and resets characters not yet owned; with it, missing
 * starting keys are filled in and no character is reset. The asset holds just a pointer to its
 * store, so a store has to be set first, and set again after a reopen.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/RawStoreEdit.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Three characters with ids 1 to 3 sit at indexes 0 to 2, wired by plain pointers to members of
// the fixture. GoogleTest builds a new fixture for each test, so no store contents or upgrades
// carry over from one to the next.
class GameKeysAssetTest : public ::testing::Test {
  protected:
    GameKeysAssetTest() {
        keys.SetStore(&store);
        keys.playersContainer = &players;
        for (int i = 0; i < 3; ++i) {
            ids[i].Id = i + 1;
            characters[i].characterIdentity = &ids[i];
            characters[i].GameKeys = &keys;
            players.players.push_back(&characters[i]);
        }
    }
    // Every stored value, for before/after comparisons.
    std::map<std::string, PreferenceValue> Snapshot() const {
        std::map<std::string, PreferenceValue> out;
        for (const std::string& key : store.Keys()) out.emplace(key, *store.Read(key));
        return out;
    }
    // Gives character `i` upgrades that a complete reset would undo.
    void Upgrade(int i) {
        // Both values must differ from the asset's initial speed and price, or WasReset would be
        // true before anything was reset.
        characters[i].OriginalSpeed = 9.0f;
        characters[i].playerCredentials.SpeedUpgradePrice = 80;
    }
    [[nodiscard]] bool WasReset(int i) const {
        return characters[i].OriginalSpeed == characters[i].InitialSpeed &&
               characters[i].playerCredentials.SpeedUpgradePrice == characters[i].InitialSpeedUpgradePrice;
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    PlayersContainerAsset players;
    UniqueIdentityAsset ids[3];
    PlayerCredentialsAsset characters[3];
};

TEST(GameKeysAssetKeyTest, StemAndIdJoinWithoutSeparator) {
    struct Case {
        std::string_view stem;
        int32_t id;
        const char* key;
    };
    // The hyphen in HatUnlock-1 is the sign of the id, not a separator. With nothing between the
    // parts, a stem ending in a digit would be ambiguous: A1 with 2 and A with 12 both give A12.
    // The lowest 32-bit id is written as a subtraction because 2147483648 does not fit an int.
    for (const Case& c : {Case{"CharacterUnlock", 1, "CharacterUnlock1"},
                          Case{"CharacterCredentialSaveData", 3, "CharacterCredentialSaveData3"},
                          Case{"HatUnlock", -1, "HatUnlock-1"}, Case{"BeltUnlock", 0, "BeltUnlock0"},
                          Case{"ShoeUnlock", -2147483647 - 1, "ShoeUnlock-2147483648"},
                          Case{"GameVersion", 120, "GameVersion120"}}) {
        EXPECT_EQ(GameKeysAsset::Key(c.stem, c.id), c.key);
    }
}

// Each writer must land under its own key and each reader read from it: a swapped stem in one of the
// many near-identical operations shows up here.
TEST_F(GameKeysAssetTest, EveryOperationUsesItsOwnKey) {
    struct Case {
        const char* key;
        std::function<void()> write;  // writes a non-default value
        std::function<bool()> readsIt;
    };
    // The values are unlike the defaults: settings write 0 since they default to 1. The timer text
    // has a leading zero, which a conversion to a number and back would lose.
    const std::vector<Case> cases = {
        {"GameVersion1", [&] { keys.SetGameVerionKey(1, 7); },
         [&] { return keys.GetGameVersionKey(1) == 7; }},
        {"CharacterUnlock-3", [&] { keys.SetPlayerUnlock(-3, 1); }, [&] { return keys.GetPlayerUnlock(-3); }},
        {"CharacterEnergyTimer2", [&] { keys.SetCharacterEnergyTimer(2, "0637000000000000000"); },
         [&] { return keys.GetCharacterEnergyTimer(2) == "0637000000000000000"; }},
        {"CharacterEnergyTimeLeft2", [&] { keys.SetCharacterEnergyTimeLeft(2, 12.5f); },
         [&] { return keys.GetCharacterEnergyTimeLeft(2) == 12.5f; }},
        {"HatUnlock4", [&] { keys.SetOwned(AccessoryKind::Hat, 4, 1); },
         [&] { return keys.Owned(AccessoryKind::Hat, 4); }},
        {"ShoeUnlock4", [&] { keys.SetOwned(AccessoryKind::Shoe, 4, 1); },
         [&] { return keys.Owned(AccessoryKind::Shoe, 4); }},
        {"GloveUnlock4", [&] { keys.SetOwned(AccessoryKind::Glove, 4, 1); },
         [&] { return keys.Owned(AccessoryKind::Glove, 4); }},
        {"BackpackUnlock4", [&] { keys.SetOwned(AccessoryKind::Backpack, 4, 1); },
         [&] { return keys.Owned(AccessoryKind::Backpack, 4); }},
        {"BeltUnlock4", [&] { keys.SetOwned(AccessoryKind::Belt, 4, 1); },
         [&] { return keys.Owned(AccessoryKind::Belt, 4); }},
        {"HatSelected", [&] { keys.SetWorn(AccessoryKind::Hat, 3); },
         [&] { return keys.Worn(AccessoryKind::Hat) == 3; }},
        {"ShoeSelected", [&] { keys.SetWorn(AccessoryKind::Shoe, 3); },
         [&] { return keys.Worn(AccessoryKind::Shoe) == 3; }},
        {"GloveSelected", [&] { keys.SetWorn(AccessoryKind::Glove, 3); },
         [&] { return keys.Worn(AccessoryKind::Glove) == 3; }},
        {"BackpackSelected", [&] { keys.SetWorn(AccessoryKind::Backpack, 3); },
         [&] { return keys.Worn(AccessoryKind::Backpack) == 3; }},
        {"BeltSelected", [&] { keys.SetWorn(AccessoryKind::Belt, 3); },
         [&] { return keys.Worn(AccessoryKind::Belt) == 3; }},
        {"StartGamePlayCount", [&] { keys.SetStartGamePlayCount(5); },
         [&] { return keys.GetStartGamePlayCount() == 5; }},
        {"Coins", [&] { keys.SetCoins("1500"); }, [&] { return keys.GetCoins() == "1500"; }},
        {"Tutorial", [&] { keys.SetTutorial(1); }, [&] { return keys.GetTutorial() == 1; }},
        {"SettingSound", [&] { keys.SetSettingSound(0); }, [&] { return keys.GetSettingSound() == 0; }},
        {"SettingVibration", [&] { keys.SetSettingVibration(0); },
         [&] { return keys.GetSettingVibration() == 0; }},
        {"SettingAutoPause", [&] { keys.SetSettingAutoPause(0); },
         [&] { return keys.GetSettingAutoPause() == 0; }},
        {"CharacterCredentialSaveData-1", [&] { keys.SetCharacterCredentialSaveData(-1, {}); },
         [&] {
             // An all-default record has no telltale value to compare, so being there is the
             // proof: the key exists and the returned optional is not empty.
             return keys.HasKeyCharacterCredentialSaveData(-1) && keys.GetCharacterCredentialSaveData(-1);
         }},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // Without this check, a case whose value equals the default would pass even if the reader
        // looked under the wrong key.
        EXPECT_FALSE(c.readsIt()) << c.key << " reads a value before any write";
        c.write();
        // Reading back alone would miss a stem swapped in both writer and reader, so the stored
        // key itself is compared. The store was emptied first, so a second key would show as well.
        EXPECT_EQ(store.Keys(), std::vector<std::string>{c.key});
        EXPECT_TRUE(c.readsIt()) << c.key;
    }
}

TEST_F(GameKeysAssetTest, AbsentKeysReadAsTheirDefaults) {
    EXPECT_FALSE(keys.GameVersionHasKey(1));
    EXPECT_EQ(keys.GetGameVersionKey(1), 0);
    EXPECT_FALSE(keys.GetPlayerUnlock(1));
    EXPECT_FALSE(keys.HasKeyCharacterCredentialSaveData(1));
    EXPECT_FALSE(keys.GetCharacterCredentialSaveData(1).has_value());
    EXPECT_EQ(keys.GetCharacterEnergyTimer(1), "0");
    EXPECT_FALSE(keys.HasKeyCharacterEnergyTimer(1));
    EXPECT_EQ(keys.GetCharacterEnergyTimeLeft(1), 0.0f);
    for (AccessoryKind kind : kAccessoryKinds) {
        EXPECT_FALSE(keys.Owned(kind, 1)) << Info(kind).word;
        EXPECT_EQ(keys.Worn(kind), -1) << Info(kind).word;
    }
    EXPECT_EQ(keys.GetCoins(), "");
    EXPECT_EQ(keys.GetStartGamePlayCount(), 0);
    EXPECT_EQ(keys.GetTutorial(), 0);
    // Every setting is on until the player switches it off.
    EXPECT_EQ(keys.GetSettingSound(), 1);
    EXPECT_EQ(keys.GetSettingVibration(), 1);
    EXPECT_EQ(keys.GetSettingAutoPause(), 1);
    // Reading a default must not write it: Initialization tells a missing key from a present one.
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(GameKeysAssetTest, SellingKeepsTheKeyWithZeroAndDeletionsRemoveIt) {
    keys.SetOwned(AccessoryKind::Hat, 2, 1);
    keys.SetOwned(AccessoryKind::Hat, 2, 0);
    EXPECT_TRUE(store.HasKey("HatUnlock2"));
    // Owned goes by the stored value, not by the key being there: a sold hat still has its key,
    // holding 0.
    EXPECT_FALSE(keys.Owned(AccessoryKind::Hat, 2));

    keys.SetPlayerUnlock(3, 1);
    keys.DeletePlayerUnlock(3);
    keys.SetCharacterEnergyTimer(3, "5");
    keys.DeleteCharacterEnergyTimer(3);
    EXPECT_FALSE(keys.HasKeyCharacterEnergyTimer(3));
    EXPECT_EQ(keys.GetCharacterEnergyTimer(3), "0");
    EXPECT_TRUE(store.Keys() == std::vector<std::string>{"HatUnlock2"});
}

// A store written by an earlier build, with the accessory keys under the names they have always had:
// every kind finds its own ownership and selection, and no other kind's.
TEST_F(GameKeysAssetTest, AStoreWrittenWithTheAccessoryKeyNamesLoadsUnchanged) {
    struct Stored {
        AccessoryKind kind;
        const char* owned;     // holds 1
        const char* sold;      // holds 0
        const char* selected;  // holds the owned item's id
        int32_t ownedId;
        int32_t soldId;
    };
    // The ids overlap between kinds: 2 is owned as a hat but sold as a glove, and 4 is owned as a
    // glove but sold as a belt. A reader using another kind's stem would get the wrong answer.
    const Stored stored[] = {
        {AccessoryKind::Hat, "HatUnlock2", "HatUnlock5", "HatSelected", 2, 5},
        {AccessoryKind::Shoe, "ShoeUnlock3", "ShoeUnlock1", "ShoeSelected", 3, 1},
        {AccessoryKind::Glove, "GloveUnlock4", "GloveUnlock2", "GloveSelected", 4, 2},
        {AccessoryKind::Backpack, "BackpackUnlock1", "BackpackUnlock3", "BackpackSelected", 1, 3},
        {AccessoryKind::Belt, "BeltUnlock-1", "BeltUnlock4", "BeltSelected", -1, 4},
    };
    for (const Stored& s : stored) {
        store.SetInt(s.owned, 1);
        store.SetInt(s.sold, 0);
        store.SetInt(s.selected, s.ownedId);
    }
    const std::vector<std::string> written = store.Keys();

    for (const Stored& s : stored) {
        const std::string_view word = Info(s.kind).word;
        EXPECT_TRUE(keys.Owned(s.kind, s.ownedId)) << word;
        EXPECT_FALSE(keys.Owned(s.kind, s.soldId)) << word;
        EXPECT_EQ(keys.Worn(s.kind), s.ownedId) << word;
        for (const Stored& other : stored) {
            // Ids that only another kind owns are not this kind's.
            if (other.kind != s.kind && other.ownedId != s.ownedId && other.ownedId != s.soldId) {
                // A hat (2 owned, 5 sold) is asked about 3, 4, 1 and -1, for which no hat key
                // exists. An id this kind has sold is left out by the condition, having been
                // checked above.
                EXPECT_FALSE(keys.Owned(s.kind, other.ownedId)) << word << " reads " << other.owned;
            }
        }
    }
    // Written back under the same names: a buy and a selection change no key but their own.
    keys.SetOwned(AccessoryKind::Glove, 2, 1);
    keys.SetWorn(AccessoryKind::Glove, 2);
    // Glove 2 was stored as sold, so buying it turns an existing 0 into 1 and adds no key.
    EXPECT_EQ(store.Keys(), written);
    EXPECT_EQ(store.GetInt("GloveUnlock2", 0), 1);
    EXPECT_EQ(store.GetInt("GloveSelected", 0), 2);
}

TEST_F(GameKeysAssetTest, FirstRunSeedsExactlyFourKeysAndResetsEveryCharacter) {
    for (int i = 0; i < 3; ++i) Upgrade(i);
    keys.Initialization();

    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"CharacterUnlock1", "Coins", "GameVersion1", "StartGamePlayCount"}));
    // Read returns the kind with the value: the wallet has to be the text 0, and the other three
    // 32-bit integers.
    EXPECT_EQ(store.Read("Coins"), PreferenceValue{std::string("0")});
    EXPECT_EQ(store.Read("GameVersion1"), PreferenceValue{int32_t{1}});
    EXPECT_EQ(store.Read("StartGamePlayCount"), PreferenceValue{int32_t{0}});
    EXPECT_EQ(store.Read("CharacterUnlock1"), PreferenceValue{int32_t{1}});
    // Character 1 is reset as well, although this same run unlocks it. Ownership therefore has to
    // be judged as it was before CharacterUnlock1 is written.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(WasReset(i)) << "character " << i + 1;
}

TEST_F(GameKeysAssetTest, ASecondRunChangesNothing) {
    keys.Initialization();
    keys.SetCoins("420");
    keys.SetStartGamePlayCount(3);
    const auto before = Snapshot();
    for (int i = 0; i < 3; ++i) Upgrade(i);

    keys.Initialization();

    // Wallet and play count were moved off their seeds, to 420 and 3, so seeding again would show
    // here.
    EXPECT_EQ(Snapshot(), before);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(WasReset(i)) << "character " << i + 1;
}

TEST_F(GameKeysAssetTest, LosingTheVersionMarkerSeedsAgainButSparesOwnedCharacters) {
    keys.Initialization();
    keys.SetCoins("420");
    keys.SetPlayerUnlock(2, 1);
    keys.SetOwned(AccessoryKind::Hat, 1, 1);
    // Only the marker goes. Initialization then takes the store for a new one: the wallet drops
    // from 420 to 0, while the ownership keys stay.
    store.DeleteKey("GameVersion1");
    for (int i = 0; i < 3; ++i) Upgrade(i);

    keys.Initialization();

    EXPECT_EQ(keys.GetCoins(), "0");
    EXPECT_TRUE(keys.GameVersionHasKey(1));
    EXPECT_TRUE(keys.Owned(AccessoryKind::Hat, 1));
    EXPECT_FALSE(WasReset(0));  // owned: CharacterUnlock1 survived
    EXPECT_FALSE(WasReset(1));
    // Id 3 has no unlock key, so it is the one character reset; id 2 was spared by the unlock set
    // above.
    EXPECT_TRUE(WasReset(2));
}

TEST_F(GameKeysAssetTest, AStoreWithTheMarkerGetsBackAMissingSeededKeyAndKeepsTheRest) {
    struct Case {
        const char* lost;
        PreferenceValue seeded;
    };
    const Case cases[] = {
        {"Coins", std::string("0")},
        {"StartGamePlayCount", int32_t{0}},
        {"CharacterUnlock1", int32_t{1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        store.DeleteAll();
        keys.Initialization();
        keys.SetCoins("420");
        keys.SetStartGamePlayCount(7);
        keys.SetPlayerUnlock(2, 1);
        store.DeleteKey(c.lost);
        std::map<std::string, PreferenceValue> expected = Snapshot();
        // The expected store is the damaged one plus the lost key at its seed. Losing Coins gives
        // 0, not 420, while play count 7 and the unlock of character 2 stay.
        expected.emplace(c.lost, c.seeded);
        for (int i = 0; i < 3; ++i) Upgrade(i);

        keys.Initialization();

        EXPECT_EQ(Snapshot(), expected);
        // Even with CharacterUnlock1 lost, character 1 keeps its upgrades: while the marker is
        // there, a missing key is filled in without any reset.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(WasReset(i)) << "character " << i + 1;
    }
}

// Passes everything to a store on disk and kills the process once it has made a given number of writes.
class DyingStore final : public PreferenceStore {
  public:
    // The inner store is borrowed and must outlive this object. With a count of 1 the process dies
    // after the first Write; deletions do not count.
    DyingStore(PreferenceStore& inner, int writesBeforeKill) : inner_(inner), left_(writesBeforeKill) {}
    [[nodiscard]] bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return inner_.DeleteKey(key); }
    bool DeleteAll() override { return inner_.DeleteAll(); }
    [[nodiscard]] std::vector<std::string> Keys() const override { return inner_.Keys(); }
    [[nodiscard]] std::optional<PreferenceValue> Read(std::string_view key) const override {
        return inner_.Read(key);
    }
    bool Write(std::string_view key, const PreferenceValue& value) override {
        const bool written = inner_.Write(key, value);
        // The signal comes after the inner write has returned, so that write has been handed to
        // the store on disk. SIGKILL cannot be caught, so no destructor or rollback code runs in
        // the process.
        if (--left_ == 0) kill(getpid(), SIGKILL);
        return written;
    }
    // The callback still reaches this object through the pointer given to the asset, so writes
    // made inside the batch are counted and the kill can land in the middle of it.
    bool Batch(const std::function<void()>& writes) override { return inner_.Batch(writes); }

  private:
    PreferenceStore& inner_;
    int left_;
};

// The first start killed after each of its seeding writes: the store it leaves is not half seeded, and
// the next start leaves every seeded key in place.
TEST_F(GameKeysAssetTest, AKillDuringTheFirstStartLosesNoSeededKey) {
    // Four keys are seeded, so a kill after 1, 2 or 3 writes leaves at least one unwritten.
    for (int writes = 1; writes <= 3; ++writes) {
        SCOPED_TRACE(writes);
        testing::TempFolder folder;
        const std::filesystem::path path = folder / "prefs.sqlite3";
        // The child works on its own copy of the fixture, so the store set there does not change
        // keys in the parent. It opens its own connection after the fork, since a SQLite
        // connection must not be carried across one.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto disk = SqlitePreferenceStore::Open(path);
            if (!disk) _exit(1);
            DyingStore dying(*disk, writes);
            keys.SetStore(&dying);
            keys.Initialization();
            // Reached only if the kill never came. _exit runs no destructors, so the child's copy
            // of folder does nothing to the directory the parent still reads, and the child does
            // not go on to run other tests.
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first start was not killed";

        auto disk = SqlitePreferenceStore::Open(path);
        ASSERT_NE(disk, nullptr);
        // Seeding is all or nothing: whichever write was the last, the next open must find no key
        // from the unfinished batch.
        EXPECT_EQ(disk->Keys(), std::vector<std::string>{}) << "the killed seeding left some of its keys";
        keys.SetStore(disk.get());
        keys.Initialization();
        EXPECT_EQ(disk->Keys(), (std::vector<std::string>{"CharacterUnlock1", "Coins", "GameVersion1",
                                                          "StartGamePlayCount"}));
        EXPECT_TRUE(keys.GetPlayerUnlock(1));
        EXPECT_EQ(keys.GetCoins(), "0");
        // disk is destroyed at the end of this pass, and keys would otherwise keep a pointer to
        // it.
        keys.SetStore(&store);
    }
}

// A wallet of another kind than the text the game writes (an integer, a float, a NULL) is kept aside
// with a message naming the copy, and the wallet starts from 0 rather than being overwritten unseen.
TEST(GameKeysAssetWalletTest, AWalletOfTheWrongKindIsKeptAsideWithAMessage) {
    // Each text fills the row's two columns after the key, the last being the value itself, so a
    // kind that SetCoins does not write can be planted.
    for (const char* value : {"0, 500", "1, 12.5", "2, NULL"}) {
        SCOPED_TRACE(value);
        testing::TempFolder folder;
        const std::filesystem::path path = folder / "prefs.sqlite3";
        GameKeysAsset keys;
        {
            auto store = SqlitePreferenceStore::Open(path);
            keys.SetStore(store.get());
            keys.Initialization();
        }
        ASSERT_TRUE(testing::RawExec(
            path, std::string("INSERT OR REPLACE INTO preferences VALUES ('Coins', ") + value + ")"));

        auto store = SqlitePreferenceStore::Open(path);
        // The store that keys pointed to was closed with the block above, so it must be given the
        // new one before the next call.
        keys.SetStore(store.get());
        ::testing::internal::CaptureStderr();
        keys.Initialization();
        const std::string message = ::testing::internal::GetCapturedStderr();
        std::vector<std::string> kept;
        for (const std::string& key : store->Keys()) {
            if (key.rfind("Coins.unreadable-", 0) == 0) kept.push_back(key);
        }
        ASSERT_EQ(kept.size(), 1u) << message;
        EXPECT_NE(message.find("The wallet was not a text; it was kept as \"" + kept[0] + "\""),
                  std::string::npos)
            << message;
        EXPECT_EQ(keys.GetCoins(), "0");
        ::testing::internal::CaptureStderr();
        // The first run left the text 0 in the wallet, so this one finds nothing to report.
        keys.Initialization();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once";
    }
}

// The wallet as the game uses it: banked and spent with coin-string arithmetic, kept in the store as
// text, and read back digit for digit after the store is reopened.
TEST(GameKeysAssetWalletTest, CoinsSurviveBankingSpendingAndAReopen) {
    testing::TempFolder folder;
    const std::string huge(CurrencyData::kMaxDigits, '9');
    {
        auto store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        ASSERT_TRUE(store);
        GameKeysAsset keys;
        keys.SetStore(store.get());
        EXPECT_EQ(CurrencyData::AddCurrency(keys.GetCoins(), "5"), "5");  // no wallet yet reads as zero
        keys.Initialization();
        keys.SetCoins(CurrencyData::AddCurrency(keys.GetCoins(), "37"));  // a run banks 37 coins
        // The check compares numbers, not text: 37 covers 10, while further down 27 does not cover
        // 100, although as text 27 sorts after 100.
        ASSERT_TRUE(CurrencyData::GreateNumberCheck(keys.GetCoins(), "10"));
        keys.SetCoins(CurrencyData::SubtractCurrency(keys.GetCoins(), "10"));  // an upgrade for 10
        EXPECT_EQ(keys.GetCoins(), "27");
        EXPECT_FALSE(CurrencyData::GreateNumberCheck(keys.GetCoins(), "100"));
        // Adding 1 to kMaxDigits nines would need one more digit. The sum stays at all nines
        // instead, as the reopened store confirms below.
        keys.SetCoins(CurrencyData::AddCurrency(huge, "1"));  // saturates
    }
    auto store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    ASSERT_TRUE(store);
    GameKeysAsset keys;
    keys.SetStore(store.get());
    EXPECT_EQ(keys.GetCoins(), huge);
    // The short form cuts off and does not round: rounding all nines up would give 1000.0.
    EXPECT_EQ(CurrencyData::ConvertedCurrency(keys.GetCoins()), "999.9 ZZ");
}

}  // namespace
}  // namespace hh
