#pragma once
// The shoes of the shop, in shop order, with the tile template their shop list clones and the
// id of the accessory kind.

#include <vector>

#include "character/ShoeStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

struct PlayerCredentialsClass;

class ShoesContainer {
  public:
    const Prefab* shoeBoxUIInfoTemplate = nullptr;
    std::vector<ShoeStatsAsset*> Shoes;
    UniqueIdentityAsset* Type = nullptr;

    // Adds the speed of every pair of shoes whose id is the equipped one.
    PlayerCredentialsClass& SetShoesStats(PlayerCredentialsClass& p) const;
};

}  // namespace hh
