/*
 * Raises the run's mud speed by the bonus of the equipped gloves.
 */
#include "character/GloveContainer.h"

#include "character/PlayerCredentialsClass.h"

namespace hh {

PlayerCredentialsClass& GloveContainer::SetGlovesStats(PlayerCredentialsClass& p) const {
    for (const GloveStatsAsset* glove : Gloves) {
        if (glove == nullptr || glove->GloveIdentity == nullptr ||
            glove->GloveIdentity->Id != p.GloveIdentity) {
            continue;
        }
        p.TotalMudSpeed += glove->MudSpeed;
        // Set only on a match; without one the live value stays as the caller left it.
        p.MudSpeed = p.TotalMudSpeed;
    }
    return p;
}

}  // namespace hh
