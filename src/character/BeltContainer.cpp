#include "character/BeltContainer.h"

#include <cstdint>

#include "character/PlayerCredentialsAsset.h"

namespace hh {

PlayerCredentialsAsset& BeltContainer::SetBeltStats(PlayerCredentialsAsset& p) const {
    // A character without a matching belt carries no bottles: counts left from an earlier belt would
    // still weigh on the load.
    int32_t staminaBottles = 0;
    int32_t boastBottles = 0;
    for (const BeltStatsAsset* belt : Belts) {
        if (belt == nullptr || belt->BeltIdentity == nullptr ||
            belt->BeltIdentity->Id != p.playerCredentials.BeltIdentity) {
            continue;
        }
        boastBottles = belt->totalBoastBottles;
        staminaBottles = belt->totalStaminaBottles;
    }
    p.TotalBoastBottles = boastBottles;
    p.TotalStaminaBottles = staminaBottles;
    return p;
}

}  // namespace hh
