#pragma once
// One character's save record, stored as JSON text under "CharacterCredentialSaveData" + id. The
// members, in this order, are the record's JSON layout. The five identity members are kept in the
// layout but carry nothing: equipment lives in the global selection keys, and loading ignores them.

#include <cstdint>
#include <tuple>

#include "platform/json/JsonRecord.h"

namespace hh {

class PlayerCredentialsAsset;

struct CharacterCredentialSaveData {
    float OriginalSpeed = 4.0f;
    float OriginalStamina = 40.0f;
    int32_t OrginalStrengthOfHoldingCoins = 10;
    float OriginalMudSpeed = 1.0f;
    float OriginalJumpSpeed = 3.5f;
    int32_t HatIdentity = -1;
    int32_t ShoeIdentity = -1;
    int32_t GloveIdentity = -1;
    int32_t BackpackIdentity = -1;
    int32_t BeltIdentity = -1;
    int32_t totalEnergy = 3;
    int32_t Energy = 3;
    int32_t SpeedUpgradePrice = 10;
    int32_t StaminaUpgradePrice = 10;
    int32_t StrengthOfHoldingCoinUpgradePrice = 10;
    int32_t JumpPrice = 10;

    // Copies the saved values from the character: its five base values and its energy and prices.
    // The identity members stay as they are.
    void SaveData(const PlayerCredentialsAsset& p);
    // Applies the record to the character (the inverse of SaveData), then derives the cap flags from the
    // loaded values (the flags are not part of the record).
    void ApplyTo(PlayerCredentialsAsset& p) const;

    // The record of the character as authored: first base values and prices, full energy. A stored
    // record's missing members take these values.
    [[nodiscard]] static CharacterCredentialSaveData Authored(const PlayerCredentialsAsset& p);

    // Brings every value to the nearest one the character allows: base values within its ranges (a
    // mud speed that is not above 0 becomes the authored one), the character's authored energy
    // capacity (at least 1) in place of the stored one, energy from 0 to that capacity, prices from 0
    // to kMaxUpgradePrice.
    void KeepWithinRange(const PlayerCredentialsAsset& p);

    // Leaves room for the rises of many purchases within a 32-bit price.
    static constexpr int32_t kMaxUpgradePrice = 1'000'000'000;

    using R = CharacterCredentialSaveData;
    static constexpr auto Fields = std::make_tuple(
        Field("OriginalSpeed", &R::OriginalSpeed), Field("OriginalStamina", &R::OriginalStamina),
        Field("OrginalStrengthOfHoldingCoins", &R::OrginalStrengthOfHoldingCoins),
        Field("OriginalMudSpeed", &R::OriginalMudSpeed), Field("OriginalJumpSpeed", &R::OriginalJumpSpeed),
        Field("HatIdentity", &R::HatIdentity), Field("ShoeIdentity", &R::ShoeIdentity),
        Field("GloveIdentity", &R::GloveIdentity), Field("BackpackIdentity", &R::BackpackIdentity),
        Field("BeltIdentity", &R::BeltIdentity), Field("totalEnergy", &R::totalEnergy),
        Field("Energy", &R::Energy), Field("SpeedUpgradePrice", &R::SpeedUpgradePrice),
        Field("StaminaUpgradePrice", &R::StaminaUpgradePrice),
        Field("StrengthOfHoldingCoinUpgradePrice", &R::StrengthOfHoldingCoinUpgradePrice),
        Field("JumpPrice", &R::JumpPrice));
};

}  // namespace hh
