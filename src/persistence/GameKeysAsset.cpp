/*
 * Turns typed calls into reads and writes of a key-value preference store, building a key from a
 * stem and, where the value belongs to one character or accessory, an id. Initialization either
 * seeds the store or repairs one that was seeded before, inside a single batch, so SetStore has to
 * come first. Character records travel through JSON in both directions, and a record or wallet
 * that cannot be read is moved to a dated key where possible before a new value takes its place.
 * Values are not cached here, so a getter sees what the store holds at that moment.
 */
#include "persistence/GameKeysAsset.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <variant>

#include "character/AccessoryKindInfo.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "persistence/GameConstraints.h"
#include "platform/prefs/PreferenceStore.h"

namespace hh {

namespace {
// Part of the marker key, "GameVersion1". With another number the lookup in Initialization would
// miss in existing stores and seed them again, setting the coins back to "0".
constexpr int32_t kSaveLayoutVersion = 1;
constexpr int32_t kStarterCharacterId = 1;
}  // namespace

// Nothing separates stem and id, so no stem may be another stem plus digits: "A1" with 2 and "A"
// with 12 would both give "A12".
std::string GameKeysAsset::Key(std::string_view stem, int32_t id) { return fmt::format("{}{}", stem, id); }

// Needs a non-null store from SetStore; the assert checks this only in builds without NDEBUG.
// Const getters can use it because constness does not extend to the store behind the pointer.
PreferenceStore& GameKeysAsset::Store() const {
    assert(store_ && "GameKeysAsset used before its store was set");
    return *store_;
}

bool GameKeysAsset::Batch(const std::function<void()>& writes) { return Store().Batch(writes); }

void GameKeysAsset::Initialization() {
    // One batch: a kill half-way through a first start leaves a store that is either unseeded (and is
    // seeded on the next start) or completely seeded, never the marker without the starter character.
    Store().Batch([this] {
        // The marker's presence decides, not its value: a stored 0 still counts as seeded.
        if (GameVersionHasKey(kSaveLayoutVersion)) {
            CompleteSeeding();
            return;
        }
        SetCoins("0");
        SetGameVerionKey(kSaveLayoutVersion, 1);
        SetStartGamePlayCount(0);
        if (playersContainer != nullptr) {
            // Characters whose unlock flag is already set are passed over. Without a container
            // only the plain keys and the starter's flag are written.
            for (PlayerCredentialsAsset* player : playersContainer->players) {
                if (player == nullptr || player->characterIdentity == nullptr) continue;
                if (!GetPlayerUnlock(player->characterIdentity->Id)) player->ResetEveryThing();
            }
        }
        // Stays after the loop: the starter may have been reset there like the others, and this
        // write must have the last word on its flag.
        SetPlayerUnlock(kStarterCharacterId, 1);
    });
}

// Runs inside Initialization's batch, so moving a wallet and writing its replacement belong to one
// commit. Each step tests before it writes, so a store with nothing to repair is left as it is.
void GameKeysAsset::CompleteSeeding() {
    // A wallet of another kind than text was not written by the game: read as an empty text it would
    // be taken for 0 and overwritten by the next purchase without a word.
    const std::string coins(GameConstraints::Coins);
    // An empty Read alone could mean an absent key or a value that Read cannot deliver, so HasKey
    // is asked as well. An absent wallet is left to the check further down, and a text passes
    // whatever it says.
    if (const std::optional<PreferenceValue> wallet = Store().Read(coins);
        Store().HasKey(coins) && !(wallet && std::holds_alternative<std::string>(*wallet))) {
        const std::string kept = KeepAside(coins);
        // After a successful move the key is gone and this creates it again; after a failed one it
        // replaces the old value in place, hence the two messages.
        SetCoins("0");
        if (kept.empty()) {
            fmt::print(stderr, "The wallet was not a text and could not be kept; it starts from 0.\n");
        } else {
            fmt::print(stderr, "The wallet was not a text; it was kept as \"{}\" and starts from 0.\n", kept);
        }
    }
    // A store seeded one key at a time by an earlier build may have kept the marker and lost the rest.
    if (!Store().HasKey(GameConstraints::Coins)) SetCoins("0");
    if (!Store().HasKey(GameConstraints::StartGamePlayCount)) SetStartGamePlayCount(0);
    // The starter character is always owned: with it locked (by hand) nothing could ever be played.
    if (!GetPlayerUnlock(kStarterCharacterId)) SetPlayerUnlock(kStarterCharacterId, 1);
}

bool GameKeysAsset::GameVersionHasKey(int32_t veriosnnumber) const {
    return Store().HasKey(Key(GameConstraints::GameVersion, veriosnnumber));
}
void GameKeysAsset::SetGameVerionKey(int32_t veriosnnumber, int32_t value) {
    Store().SetInt(Key(GameConstraints::GameVersion, veriosnnumber), value);
}
int32_t GameKeysAsset::GetGameVersionKey(int32_t veriosnnumber) const {
    return Store().GetInt(Key(GameConstraints::GameVersion, veriosnnumber), 0);
}

// The default of 0 makes a character without a stored flag locked, which is how the seeding loop
// finds the ones to reset.
bool GameKeysAsset::GetPlayerUnlock(int32_t Id) const {
    return Store().GetInt(Key(GameConstraints::CharacterUnlock, Id), 0) != 0;
}
void GameKeysAsset::SetPlayerUnlock(int32_t Id, int32_t value) {
    Store().SetInt(Key(GameConstraints::CharacterUnlock, Id), value);
}
// Reads as locked afterwards, the same as storing 0, but leaves no key behind.
void GameKeysAsset::DeletePlayerUnlock(int32_t Id) {
    Store().DeleteKey(Key(GameConstraints::CharacterUnlock, Id));
}

// Says only that something is stored; reading it as a record may still fail.
bool GameKeysAsset::HasKeyCharacterCredentialSaveData(int32_t id) const {
    return Store().HasKey(Key(GameConstraints::CharacterCredentialSaveData, id));
}
// The whole record sits under one key, so changing one member means passing all the others again.
void GameKeysAsset::SetCharacterCredentialSaveData(int32_t id, const CharacterCredentialSaveData& CCS) {
    Store().SetString(Key(GameConstraints::CharacterCredentialSaveData, id), ToJson(CCS));
}
// The checks go from presence and kind to length and then parsing, and the first to fail ends the
// read with its reason. On success `*whyUnreadable` is not touched, so judge by the returned
// optional, not by the text.
std::optional<CharacterCredentialSaveData> GameKeysAsset::GetCharacterCredentialSaveData(
    int32_t id, const CharacterCredentialSaveData& absentMembers, std::string* whyUnreadable) const {
    const auto unreadable = [whyUnreadable](const char* why) -> std::optional<CharacterCredentialSaveData> {
        if (whyUnreadable != nullptr) *whyUnreadable = why;
        return std::nullopt;
    };
    const std::optional<PreferenceValue> stored =
        Store().Read(Key(GameConstraints::CharacterCredentialSaveData, id));
    // HasKey separates a value that Read could not deliver from a key that is not there, so the
    // reason given is the true one.
    if (!stored) {
        return unreadable(Store().HasKey(Key(GameConstraints::CharacterCredentialSaveData, id))
                              ? "it is not a text"
                              : "it is missing");
    }
    const auto* text = std::get_if<std::string>(&*stored);
    if (text == nullptr) return unreadable("it is not a text");
    // Tested before parsing, to spare the parser a huge text. The limit is 64 * 1024 = 65536
    // bytes: a text of exactly that size is still parsed, one of 65537 is not.
    if (text->size() > kMaxRecordBytes) return unreadable("it is far longer than a record");
    std::optional<CharacterCredentialSaveData> record = FromJson(*text, absentMembers);
    if (!record) return unreadable("it is not a JSON object with members of the right kinds");
    return record;
}

// The old value has to move before `fresh` is written; the other way round the new record would be
// set aside and the key left empty. When there was nothing to move, or the move failed, `fresh` is
// stored all the same.
std::string GameKeysAsset::ReplaceUnreadableCharacterCredentialSaveData(
    int32_t id, const CharacterCredentialSaveData& fresh) {
    const std::string key = Key(GameConstraints::CharacterCredentialSaveData, id);
    std::string kept;
    Store().Batch([&] {
        kept = KeepAside(key);
        SetCharacterCredentialSaveData(id, fresh);
    });
    return kept;
}

std::string GameKeysAsset::KeepAside(const std::string& key) {
    if (!Store().HasKey(key)) return {};
    const std::tm local =
        fmt::localtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    // On 5 March 2024 at 07:08:09, "Coins" would become "Coins.unreadable-20240305-070809".
    const std::string stem = fmt::format("{}.unreadable-{:%Y%m%d-%H%M%S}", key, local);
    std::string kept = stem;
    // A second copy within the same second, or after the clock was set back, must not replace an
    // earlier one. The number is added to the stem, not to the last attempt, so the third name
    // ends in "-3" and not in "-2-3".
    for (int n = 2; Store().HasKey(kept); ++n) kept = fmt::format("{}-{}", stem, n);
    // Moved as it is stored, whatever its kind: also a value no accessor can read.
    return Store().RenameKey(key, kept) ? kept : std::string();
}

// The text is stored as given, without checking that it is a time.
void GameKeysAsset::SetCharacterEnergyTimer(int32_t Id, const std::string& value) {
    Store().SetString(Key(GameConstraints::CharacterEnergyTimer, Id), value);
}
// A stored "0" and an absent key give the same answer; HasKeyCharacterEnergyTimer tells them
// apart.
std::string GameKeysAsset::GetCharacterEnergyTimer(int32_t Id) const {
    return Store().GetString(Key(GameConstraints::CharacterEnergyTimer, Id), "0");
}
bool GameKeysAsset::HasKeyCharacterEnergyTimer(int32_t Id) const {
    return Store().HasKey(Key(GameConstraints::CharacterEnergyTimer, Id));
}
// Leaves the CharacterEnergyTimeLeft value of the same id in place.
void GameKeysAsset::DeleteCharacterEnergyTimer(int32_t Id) {
    Store().DeleteKey(Key(GameConstraints::CharacterEnergyTimer, Id));
}
void GameKeysAsset::SetCharacterEnergyTimeLeft(int32_t Id, float value) {
    Store().SetFloat(Key(GameConstraints::CharacterEnergyTimeLeft, Id), value);
}
float GameKeysAsset::GetCharacterEnergyTimeLeft(int32_t Id) const {
    return Store().GetFloat(Key(GameConstraints::CharacterEnergyTimeLeft, Id), 0.0f);
}

// The stem comes from the kind's table entry, so this one method serves every kind: "HatUnlock"
// with id 3 gives "HatUnlock3".
void GameKeysAsset::SetOwned(AccessoryKind kind, int32_t Id, int32_t value) {
    Store().SetInt(Key(Info(kind).unlockKeyStem, Id), value);
}
bool GameKeysAsset::Owned(AccessoryKind kind, int32_t Id) const {
    return Store().GetInt(Key(Info(kind).unlockKeyStem, Id), 0) != 0;
}

// Does not check that the accessory is owned; that is up to the caller.
void GameKeysAsset::SetWorn(AccessoryKind kind, int32_t value) {
    Store().SetInt(Info(kind).selectedKey, value);
}
int32_t GameKeysAsset::Worn(AccessoryKind kind) const { return Store().GetInt(Info(kind).selectedKey, -1); }

void GameKeysAsset::SetCoins(const std::string& Value) { Store().SetString(GameConstraints::Coins, Value); }
// The empty default lets a caller tell a missing wallet from one holding "0".
std::string GameKeysAsset::GetCoins() const { return Store().GetString(GameConstraints::Coins, ""); }

void GameKeysAsset::SetStartGamePlayCount(int32_t value) {
    Store().SetInt(GameConstraints::StartGamePlayCount, value);
}
int32_t GameKeysAsset::GetStartGamePlayCount() const {
    return Store().GetInt(GameConstraints::StartGamePlayCount, 0);
}
void GameKeysAsset::SetTutorial(int32_t value) { Store().SetInt(GameConstraints::Tutorial, value); }
int32_t GameKeysAsset::GetTutorial() const { return Store().GetInt(GameConstraints::Tutorial, 0); }
void GameKeysAsset::SetLastPlayedCharacter(int32_t Id) {
    Store().SetInt(GameConstraints::LastPlayedCharacter, Id);
}
int32_t GameKeysAsset::GetLastPlayedCharacter() const {
    return Store().GetInt(GameConstraints::LastPlayedCharacter, 0);
}

// Absent reads as false, so a store written before the flag existed is taken to hold local times.
bool GameKeysAsset::EnergyClocksInUtc() const {
    return Store().GetInt(GameConstraints::EnergyClockUtc, 0) != 0;
}
void GameKeysAsset::SetEnergyClocksInUtc(int32_t value) {
    Store().SetInt(GameConstraints::EnergyClockUtc, value);
}

void GameKeysAsset::SetSettingSound(int32_t value) { Store().SetInt(GameConstraints::SettingSound, value); }
// As absent means on, switching the sound off takes a stored 0; deleting the key would switch it
// on again. The other settings below work alike.
int32_t GameKeysAsset::GetSettingSound() const { return Store().GetInt(GameConstraints::SettingSound, 1); }
void GameKeysAsset::SetSettingVibration(int32_t value) {
    Store().SetInt(GameConstraints::SettingVibration, value);
}
int32_t GameKeysAsset::GetSettingVibration() const {
    return Store().GetInt(GameConstraints::SettingVibration, 1);
}
void GameKeysAsset::SetSettingAutoPause(int32_t value) {
    Store().SetInt(GameConstraints::SettingAutoPause, value);
}
int32_t GameKeysAsset::GetSettingAutoPause() const {
    return Store().GetInt(GameConstraints::SettingAutoPause, 1);
}

void GameKeysAsset::SetSettingGhost(int32_t value) { Store().SetInt(GameConstraints::SettingGhost, value); }
int32_t GameKeysAsset::GetSettingGhost() const { return Store().GetInt(GameConstraints::SettingGhost, 1); }

}  // namespace hh
