#pragma once
// The only gateway to the preference store: one typed operation per key, each composing its key and
// doing exactly one store operation. Reads of absent keys give the defaults noted below.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "character/WornAccessories.h"
#include "persistence/CharacterCredentialSaveData.h"

namespace hh {

class PreferenceStore;
class PlayersContainerAsset;

class GameKeysAsset final : public WornAccessories {
  public:
    // Every character; first-run initialisation walks it.
    PlayersContainerAsset* playersContainer = nullptr;

    // The store every operation reads and writes; set once at start-up and outliving this asset's use.
    void SetStore(PreferenceStore* store) { store_ = store; }
    [[nodiscard]] PreferenceStore* store() const { return store_; }

    // Runs `writes` (calls on this asset) as one commit of the store: a change that sets several keys is
    // kept whole or, should the program die half-way, not at all. False when it could not be kept.
    bool Batch(const std::function<void()>& writes);

    // A stem followed by a decimal id: Key("HatUnlock", -1) is "HatUnlock-1".
    [[nodiscard]] static std::string Key(std::string_view stem, int32_t id);

    // First-run seeding, in one batch of the store. Once GameVersion1 is present it only puts back a
    // seeded key that is missing ("Coins", "StartGamePlayCount"), with its seed value, unlocks the
    // starter character if it is not, and sets aside a wallet that is not a text.
    void Initialization();

    [[nodiscard]] bool GameVersionHasKey(int32_t veriosnnumber) const;
    void SetGameVerionKey(int32_t veriosnnumber, int32_t value);
    [[nodiscard]] int32_t GetGameVersionKey(int32_t veriosnnumber) const;  // 0 when absent

    [[nodiscard]] bool GetPlayerUnlock(int32_t Id) const;  // stored value is not 0
    void SetPlayerUnlock(int32_t Id, int32_t value);
    void DeletePlayerUnlock(int32_t Id);

    [[nodiscard]] bool HasKeyCharacterCredentialSaveData(int32_t id) const;
    void SetCharacterCredentialSaveData(int32_t id, const CharacterCredentialSaveData& CCS);
    // The stored record, its missing members as in `absentMembers`; nothing when the key is absent or
    // its value is not a sound record (not a text, longer than kMaxRecordBytes, not a JSON object, a
    // member of the wrong kind), with `*whyUnreadable` (when given) saying which.
    [[nodiscard]] std::optional<CharacterCredentialSaveData> GetCharacterCredentialSaveData(
        int32_t id, const CharacterCredentialSaveData& absentMembers = {},
        std::string* whyUnreadable = nullptr) const;
    // In one batch: keeps the stored value of the record as it is under
    // "CharacterCredentialSaveData<id>.unreadable-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... when
    // taken) and stores `fresh` in its place. Returns the key of the copy, empty when there was none.
    std::string ReplaceUnreadableCharacterCredentialSaveData(int32_t id,
                                                             const CharacterCredentialSaveData& fresh);

    // A record is a few hundred bytes; one far larger is not one the game wrote.
    static constexpr size_t kMaxRecordBytes = 64 * 1024;

    void SetCharacterEnergyTimer(int32_t Id, const std::string& value);
    [[nodiscard]] std::string GetCharacterEnergyTimer(int32_t Id) const;  // "0" when absent
    [[nodiscard]] bool HasKeyCharacterEnergyTimer(int32_t Id) const;
    void DeleteCharacterEnergyTimer(int32_t Id);
    void SetCharacterEnergyTimeLeft(int32_t Id, float value);
    [[nodiscard]] float GetCharacterEnergyTimeLeft(int32_t Id) const;  // 0 when absent

    // Ownership of an accessory: 1 owned, 0 sold; true when the stored value is not 0.
    void SetOwned(AccessoryKind kind, int32_t Id, int32_t value);
    [[nodiscard]] bool Owned(AccessoryKind kind, int32_t Id) const;

    // The equipped accessory of each kind, shared by every character; -1 when none.
    void SetWorn(AccessoryKind kind, int32_t value);
    [[nodiscard]] int32_t Worn(AccessoryKind kind) const override;

    void SetCoins(const std::string& Value);
    [[nodiscard]] std::string GetCoins() const;  // empty text when absent

    void SetStartGamePlayCount(int32_t value);
    [[nodiscard]] int32_t GetStartGamePlayCount() const;  // 0 when absent
    void SetTutorial(int32_t value);
    [[nodiscard]] int32_t GetTutorial() const;  // 0 when absent
    // The Id of the character last sent on a run; 0 (no character) when absent.
    void SetLastPlayedCharacter(int32_t Id);
    [[nodiscard]] int32_t GetLastPlayedCharacter() const;

    // Whether the energy clocks are stored in UTC: not 0 once an earlier version's local clocks were
    // rewritten (or there were none).
    [[nodiscard]] bool EnergyClocksInUtc() const;
    void SetEnergyClocksInUtc(int32_t value);

    // The player's settings, 1 on and 0 off; all on (1) when absent.
    void SetSettingSound(int32_t value);
    [[nodiscard]] int32_t GetSettingSound() const;
    void SetSettingVibration(int32_t value);
    [[nodiscard]] int32_t GetSettingVibration() const;
    // Pausing the run when the window loses focus or is minimised.
    void SetSettingAutoPause(int32_t value);
    [[nodiscard]] int32_t GetSettingAutoPause() const;
    void SetSettingGhost(int32_t value);
    [[nodiscard]] int32_t GetSettingGhost() const;

  private:
    [[nodiscard]] PreferenceStore& Store() const;
    void CompleteSeeding();
    // Moves the value of `key` to "<key>.unreadable-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... when
    // taken). Returns the new key; empty when there was nothing to keep or it could not be moved.
    std::string KeepAside(const std::string& key);

    PreferenceStore* store_ = nullptr;
};

}  // namespace hh
