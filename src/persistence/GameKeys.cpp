/*
 * Passes the component's Awake on to the seeding, if an asset is assigned.
 */
#include "persistence/GameKeys.h"

#include "persistence/GameKeysAsset.h"

namespace hh {

void GameKeys::Awake() {
    if (gameKeysAsset != nullptr) gameKeysAsset->Initialization();
}

}  // namespace hh
