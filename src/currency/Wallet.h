#pragma once
// The wallet: banks the coins a run brought home into the stored wallet (one wallet coin per pile
// coin) and raises the new amount on its change channel, so that the coin counter shows it without
// reading the store back. The registry holds one, wired at start-up.

#include <cstdint>

#include "core/ChannelTypes.h"

namespace hh {

class GameKeysAsset;

class Wallet {
  public:
    GameKeysAsset* gameKeys = nullptr;
    DelegateWithStringAsset* WalletChangedEvent = nullptr;  // the new amount, after a banking

    // Adds `coins` to the stored wallet in one write, then raises the new amount. Without the key store
    // nothing is banked and nothing raised.
    void Bank(int32_t coins);
};

}  // namespace hh
