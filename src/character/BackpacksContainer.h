#pragma once
// The backpacks of the shop, in shop order, with the tile template their shop list clones and the
// id of the accessory kind.

#include <vector>

#include "character/BackpackStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

struct PlayerCredentialsClass;

class BackpacksContainer {
  public:
    const Prefab* backpackBoxUIInfoTemplate = nullptr;
    std::vector<BackpackStatsAsset*> Backpacks;
    UniqueIdentityAsset* Type = nullptr;

    // Adds the capacity of every backpack whose id is the equipped one; the load starts empty.
    PlayerCredentialsClass& SetBackpacksStats(PlayerCredentialsClass& p) const;
};

}  // namespace hh
