/*
 * Builds a character's run values in layers: the Original values are copied into the totals, the
 * current values start from those, and the container then adds the worn bonuses. ResetEveryThing
 * first puts the Initial values back into the Original ones, then goes through the same Reset.
 */
#include "character/PlayerCredentialsAsset.h"

#include <algorithm>
#include <cmath>

#include "character/AccessoryKindInfo.h"
#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/WornAccessories.h"

namespace hh {

PlayerCredentialsAsset::PlayerCredentialsAsset() : channels_(std::make_shared<CharacterChannels>()) {}

void PlayerCredentialsAsset::Reset() {
    // The worn ids come first because ApplyWorn matches items against them.
    UpdateAccesories();

    PlayerCredentialsClass& pc = playerCredentials;
    // Assigned rather than added, so bonuses from an earlier Reset do not pile up.
    pc.TotalSpeed = OriginalSpeed;
    pc.TotalStamina = OriginalStamina;
    pc.TotalStrengthOfHoldingCoins = OrginalStrengthOfHoldingCoins;
    pc.TotalMudSpeed = OriginalMudSpeed;
    pc.TotalJumpSpeed = OriginalJumpSpeed;

    pc.Stamina = pc.TotalStamina;
    pc.Speed = pc.TotalSpeed;
    pc.MudSpeed = pc.TotalMudSpeed;
    pc.JumpSpeed = pc.TotalJumpSpeed;

    pc.StrengthOfHoldingCoins = 0;
    pc.OutOfStamina = false;

    // Runs before the bottles are loaded, since a matching backpack sets the load to 0. With 2
    // stamina bottles and 1 boast bottle the load ends at 3.
    if (container != nullptr) {
        container->ApplyWorn(*this);
    } else {
        // No belts to match: no bottles.
        TotalStaminaBottles = 0;
        TotalBoastBottles = 0;
    }

    // Bottles take up carrying capacity from the start.
    if (TotalStaminaBottles > 0) pc.StrengthOfHoldingCoins += TotalStaminaBottles;
    if (TotalBoastBottles > 0) pc.StrengthOfHoldingCoins += TotalBoastBottles;
}

void PlayerCredentialsAsset::UpdateAccesories() {
    // Without a key store the worn ids stay as they are.
    if (GameKeys == nullptr) return;
    PlayerCredentialsClass& pc = playerCredentials;
    for (AccessoryKind kind : kAccessoryKinds) WornItem(pc, kind) = GameKeys->Worn(kind);
}

void PlayerCredentialsAsset::ResetEveryThing() {
    PlayerCredentialsClass& pc = playerCredentials;
    // Lasts only without a key store; otherwise the Reset at the end reads the worn ids from it
    // again.
    for (AccessoryKind kind : kAccessoryKinds) WornItem(pc, kind) = -1;

    pc.Energy = pc.totalEnergy;

    OriginalSpeed = InitialSpeed;
    OriginalStamina = InitialStamina;
    OrginalStrengthOfHoldingCoins = InitialStrengthOfHoldingCoins;
    OriginalMudSpeed = InitialMudSpeed;
    OriginalJumpSpeed = InitialJumpSpeed;

    TotalStaminaBottles = 0;
    TotalBoastBottles = 0;

    pc.JumpPrice = InitialJumpUpgradePrice;
    pc.SpeedUpgradePrice = InitialSpeedUpgradePrice;
    pc.StaminaUpgradePrice = InitialStaminaUpgradePrice;
    pc.StrengthOfHoldingCoinUpgradePrice = InitialStrengthOfHoldingCoinUpgradePrice;

    // Reads the Original values set above and may snap them to a bound, so it comes before Reset
    // copies them.
    DeriveUpgradeCaps();
    Reset();
}

bool PlayerCredentialsAsset::isBeltUnlock() const { return playerCredentials.BeltIdentity != -1; }

bool PlayerCredentialsAsset::AtUpperBound(float value, float upper) {
    // Relative to the bound, far below any step (the smallest is the jump's 0.1) and far above the
    // drift a few dozen single-precision additions leave.
    const float tolerance = 1e-4f * std::max(1.0f, std::fabs(upper));
    // With an upper bound of 20 the tolerance is 0.002: 19.999 counts as reached, 19.9 does not.
    return value >= upper - tolerance;
}

void PlayerCredentialsAsset::DeriveUpgradeCaps() {
    PlayerCredentialsClass& pc = playerCredentials;
    auto cap = [](float& value, float upper) {
        if (!AtUpperBound(value, upper)) return false;
        // Above the bound stays as it is (the record's range check deals with that); drift snaps up.
        value = std::max(value, upper);
        return true;
    };
    pc.SpeedUpgradeMax = cap(OriginalSpeed, MinMaxSpeed.y);
    pc.StaminaUpgradeMax = cap(OriginalStamina, MinMaxStamina.y);
    // Compared without tolerance or snapping, unlike the other three.
    pc.StrengthOfHoldingCoinUpgradeMax =
        OrginalStrengthOfHoldingCoins >= WholeBound(MinMaxStrengthOfHoldingCoins.y);
    pc.JumpUpgradeMax = cap(OriginalJumpSpeed, MinMaxJumpSpeed.y);
}

}  // namespace hh
