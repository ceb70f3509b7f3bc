/*
 * Charges the runner for a broken hurdle by lowering base speed and stamina in place, so the
 * caller's asset itself carries the loss after the call.
 */
#include "run/HurdleCredentialsAsset.h"

#include "character/PlayerCredentialsAsset.h"

namespace hh {

PlayerCredentialsAsset* HurdleCredentialsAsset::ApplyHurdleDamage(
    PlayerCredentialsAsset* playerCredentialsAsset) const {
    if (playerCredentialsAsset == nullptr) return nullptr;
    PlayerCredentialsClass& p = playerCredentialsAsset->playerCredentials;
    p.TotalSpeed -= speedDamage;
    if (p.TotalSpeed <= 0.0f) p.TotalSpeed = 0.0f;
    p.Stamina -= staminaDamage;
    if (p.Stamina <= 0.0f) p.Stamina = 0.0f;
    return playerCredentialsAsset;
}

}  // namespace hh
