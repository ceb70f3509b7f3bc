/*
 * Moves one character's values between the live asset and its save record. SaveData fills a record
 * from the current values, Authored fills one from the initial values, and ApplyTo writes a record
 * back. KeepWithinRange has to run before ApplyTo on anything read from storage, because ApplyTo
 * bounds only the energy and copies the other values as they are.
 */
#include "persistence/CharacterCredentialSaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/PlayerCredentialsAsset.h"

namespace hh {

namespace {

// `value` within [lower, upper]; with the bounds crossed, the upper one.
float Within(float value, float lower, float upper) { return std::min(std::max(value, lower), upper); }

// `value` within the whole numbers of [lower, upper].
int32_t WholeWithin(int32_t value, float lower, float upper) {
    // The work is done in double, which holds each int32_t exactly; float does not above 2^24.
    // Clamping the bounds to these limits keeps the final cast from overflowing.
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // The lower bound is rounded up and the upper one down: with a range of 2.5 to 7.8, a value of
    // 1 becomes 3 and a value of 9 becomes 7.
    const double low = std::clamp(std::ceil(static_cast<double>(lower)), kMin, kMax);
    const double high = std::clamp(std::floor(static_cast<double>(upper)), kMin, kMax);
    // std::clamp requires ordered bounds, and rounding can cross them: 2.2 to 2.8 gives a low of 3
    // and a high of 2. Min over max stays defined there and yields the upper one, 2.
    return static_cast<int32_t>(std::min(std::max(static_cast<double>(value), low), high));
}

}  // namespace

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

CharacterCredentialSaveData CharacterCredentialSaveData::Authored(const PlayerCredentialsAsset& p) {
    CharacterCredentialSaveData record;
    record.OriginalSpeed = p.InitialSpeed;
    record.OriginalStamina = p.InitialStamina;
    record.OrginalStrengthOfHoldingCoins = p.InitialStrengthOfHoldingCoins;
    record.OriginalMudSpeed = p.InitialMudSpeed;
    record.OriginalJumpSpeed = p.InitialJumpSpeed;
    // The capacity is authored and never upgraded.
    record.totalEnergy = p.playerCredentials.totalEnergy;
    record.Energy = p.playerCredentials.totalEnergy;
    record.SpeedUpgradePrice = p.InitialSpeedUpgradePrice;
    record.StaminaUpgradePrice = p.InitialStaminaUpgradePrice;
    record.StrengthOfHoldingCoinUpgradePrice = p.InitialStrengthOfHoldingCoinUpgradePrice;
    record.JumpPrice = p.InitialJumpUpgradePrice;
    return record;
}

void CharacterCredentialSaveData::KeepWithinRange(const PlayerCredentialsAsset& p) {
    OriginalSpeed = Within(OriginalSpeed, p.MinMaxSpeed.x, p.MinMaxSpeed.y);
    OriginalStamina = Within(OriginalStamina, p.MinMaxStamina.x, p.MinMaxStamina.y);
    OrginalStrengthOfHoldingCoins = WholeWithin(
        OrginalStrengthOfHoldingCoins, p.MinMaxStrengthOfHoldingCoins.x, p.MinMaxStrengthOfHoldingCoins.y);
    // The test is negated so that NaN, which fails every ordered comparison, is replaced too. This
    // value has no upper limit here.
    if (!(OriginalMudSpeed > 0.0f)) OriginalMudSpeed = p.InitialMudSpeed;
    OriginalJumpSpeed = Within(OriginalJumpSpeed, p.MinMaxJumpSpeed.x, p.MinMaxJumpSpeed.y);
    // The capacity is the authored one whatever the record says: no stored value raises it.
    totalEnergy = std::max(p.playerCredentials.totalEnergy, 1);
    // Has to follow the line that sets totalEnergy, which it uses as the limit: with an authored
    // capacity of 3, a stored energy of 5 becomes 3 and -1 becomes 0.
    Energy = std::clamp(Energy, 0, totalEnergy);
    for (int32_t* price :
         {&SpeedUpgradePrice, &StaminaUpgradePrice, &StrengthOfHoldingCoinUpgradePrice, &JumpPrice})
        *price = std::clamp(*price, 0, kMaxUpgradePrice);
}

void CharacterCredentialSaveData::ApplyTo(PlayerCredentialsAsset& p) const {
    p.OriginalSpeed = OriginalSpeed;
    p.OriginalStamina = OriginalStamina;
    p.OrginalStrengthOfHoldingCoins = OrginalStrengthOfHoldingCoins;
    p.OriginalMudSpeed = OriginalMudSpeed;
    p.OriginalJumpSpeed = OriginalJumpSpeed;

    PlayerCredentialsClass& pc = p.playerCredentials;
    // The capacity stays the authored one; a record only says how much of it is left.
    pc.Energy = std::clamp(Energy, 0, std::max(pc.totalEnergy, 1));
    pc.SpeedUpgradePrice = SpeedUpgradePrice;
    pc.StaminaUpgradePrice = StaminaUpgradePrice;
    pc.StrengthOfHoldingCoinUpgradePrice = StrengthOfHoldingCoinUpgradePrice;
    pc.JumpPrice = JumpPrice;
    // Stays last: run any earlier, it would work from the values the character had before the
    // record was applied.
    p.DeriveUpgradeCaps();
}

}  // namespace hh
