/*
 * Fills the registry's shared singles with their start-up values; asking for a single is what
 * makes it, so the bare calls count, and the channel catalogue comes first because the wallet
 * keeps a pointer into it.
 */
#include "content/SharedAssets.h"

#include "content/GameLayers.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "currency/Wallet.h"
#include "persistence/GameKeysAsset.h"
#include "track/DailyCourseAsset.h"

namespace hh {

GameChannels& GameChannels::Of(Assets& assets) { return assets.single<GameChannels>(); }

void CreateSharedAssets(Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    // Ground() leaves out layers 8, 9 and 10.
    channels.groundLayerMask.layerMask = GameLayers::Ground().bits;
    channels.layerMask.layerMask = GameLayers::Ground().bits;

    // The game state (fields `gameState` and `GameStates`) and the sound cues have one instance each.
    (void)assets.single<GameStatesAsset>();
    (void)assets.single<DailyCourseAsset>();
    (void)assets.single<SoundDataAsset>();
    auto& wallet = assets.single<Wallet>();
    wallet.gameKeys = &assets.single<GameKeysAsset>();
    wallet.WalletChangedEvent = &channels.WalletChangedEvent;
}

}  // namespace hh
