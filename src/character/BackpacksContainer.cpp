/*
 * Raises the run's carrying maximum by the equipped backpack's capacity, skipping null entries and
 * entries without an identity.
 */
#include "character/BackpacksContainer.h"

#include "character/PlayerCredentialsClass.h"

namespace hh {

PlayerCredentialsClass& BackpacksContainer::SetBackpacksStats(PlayerCredentialsClass& p) const {
    for (const BackpackStatsAsset* backpack : Backpacks) {
        if (backpack == nullptr || backpack->BackpackIdentity == nullptr ||
            backpack->BackpackIdentity->Id != p.BackpackIdentity) {
            continue;
        }
        // Adds to the maximum, so the caller must restore the base first: 10 plus a backpack of 10
        // gives 20.
        p.TotalStrengthOfHoldingCoins += backpack->StrengthOfHoldingCoins;
        p.StrengthOfHoldingCoins = 0;
    }
    return p;
}

}  // namespace hh
