#pragma once
// The belts of the shop, in shop order, with the tile template their shop list clones and the
// id of the accessory kind.

#include <vector>

#include "character/BeltStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

class PlayerCredentialsAsset;

class BeltContainer {
  public:
    const Prefab* BeltBoxUIInfoTemplate = nullptr;
    std::vector<BeltStatsAsset*> Belts;
    UniqueIdentityAsset* Type = nullptr;

    // Sets the bottle counts of the character from the equipped belt (the last match wins), or 0 without one.
    PlayerCredentialsAsset& SetBeltStats(PlayerCredentialsAsset& p) const;
};

}  // namespace hh
