#pragma once
// The stems of every preference key. A key is a bare stem, or a stem followed at once by a decimal id
// ("CharacterUnlock1", "HatUnlock-1"). The accessories' ownership and selection keys are named in the
// accessory kinds' table (character/AccessoryKind.h).

#include <string_view>

namespace hh {

struct GameConstraints {
    static constexpr std::string_view GameVersion = "GameVersion";
    static constexpr std::string_view CharacterUnlock = "CharacterUnlock";
    static constexpr std::string_view CharacterCredentialSaveData = "CharacterCredentialSaveData";
    static constexpr std::string_view CharacterEnergyTimer = "CharacterEnergyTimer";
    static constexpr std::string_view CharacterEnergyTimeLeft = "CharacterEnergyTimeLeft";
    static constexpr std::string_view StartGamePlayCount = "StartGamePlayCount";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Tutorial = "Tutorial";
    // The Id of the character whose run started last; the menu opens on it.
    static constexpr std::string_view LastPlayedCharacter = "LastPlayedCharacter";
    // The player's settings: 1 on, 0 off.
    static constexpr std::string_view SettingSound = "SettingSound";
    // Set once the energy clocks are stored in UTC (earlier versions stored local time).
    static constexpr std::string_view EnergyClockUtc = "EnergyClockUtc";
    static constexpr std::string_view SettingVibration = "SettingVibration";
    static constexpr std::string_view SettingAutoPause = "SettingAutoPause";
    static constexpr std::string_view SettingGhost = "SettingGhost";
};

}  // namespace hh
