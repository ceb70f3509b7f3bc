/*
 * Passes the component's wake-up on to the linked asset, which seeds its store.
 */
#include "persistence/GameKeys.h"

#include "persistence/GameKeysAsset.h"

namespace hh {

void GameKeys::Awake() { links.gameKeysAsset.Initialization(); }

}  // namespace hh
