#pragma once
// A character's live run values, owned by its PlayerCredentialsAsset. Total… fields are the run's
// maxima, the others the current values; identities are the equipped accessories (-1 for none).

#include <cstdint>

namespace hh {

struct PlayerCredentialsClass {
    float TotalStamina = 20.0f;
    float TotalSpeed = 4.0f;
    float TotalMudSpeed = 1.0f;
    float TotalJumpSpeed = 1.0f;
    float SpeedDoubleFactor = 1.5f;
    float Speed = 1.0f;
    float MudSpeed = 1.0f;
    float JumpSpeed = 1.0f;
    float Stamina = 10.0f;
    float SpeedController = 1.0f;
    float StaminaController = 1.0f;
    float SpeedSlopeFactor = 1.0f;
    bool OutOfStamina = false;
    int32_t TotalStrengthOfHoldingCoins = 10;
    int32_t StrengthOfHoldingCoins = 10;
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
    bool SpeedUpgradeMax = false;
    bool StaminaUpgradeMax = false;
    bool StrengthOfHoldingCoinUpgradeMax = false;
    bool JumpUpgradeMax = false;
};

}  // namespace hh
