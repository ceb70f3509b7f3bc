/*
 * Applies the equipped hat's bonus to the run's stamina.
 */
#include "character/HatsContainer.h"

#include "character/PlayerCredentialsClass.h"

namespace hh {

PlayerCredentialsClass& HatsContainer::SetHatStats(PlayerCredentialsClass& p) const {
    for (const HatStatsAsset* hat : Hats) {
        if (hat == nullptr || hat->HatIdentity == nullptr || hat->HatIdentity->Id != p.HatIdentity) continue;
        // Entries that share the id add up: base 40 with one hat of 10 gives 50.
        p.TotalStamina += hat->Stamina;
        p.Stamina = p.TotalStamina;
    }
    return p;
}

}  // namespace hh
