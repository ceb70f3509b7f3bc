#include "persistence/CharacterCredentialSaveData.h"

#include "character/PlayerCredentialsAsset.h"

namespace hh {

void CharacterCredentialSaveData::SaveData(const PlayerCredentialsAsset& p) {
    OriginalSpeed = p.OriginalSpeed;
    OriginalStamina = p.OriginalStamina;
    OrginalStrengthOfHoldingCoins = p.OrginalStrengthOfHoldingCoins;
    OriginalMudSpeed = p.OriginalMudSpeed;
    OriginalJumpSpeed = p.OriginalJumpSpeed;
    totalEnergy = p.playerCredentials.totalEnergy;
    Energy = p.playerCredentials.Energy;
    SpeedUpgradePrice = p.playerCredentials.SpeedUpgradePrice;
    StaminaUpgradePrice = p.playerCredentials.StaminaUpgradePrice;
    StrengthOfHoldingCoinUpgradePrice = p.playerCredentials.StrengthOfHoldingCoinUpgradePrice;
    JumpPrice = p.playerCredentials.JumpPrice;
}

}  // namespace hh
