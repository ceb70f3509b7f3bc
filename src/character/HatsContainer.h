#pragma once
// The hats of the shop, in shop order, with the tile template their shop list clones and the
// id of the accessory kind.

#include <vector>

#include "character/HatStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

struct PlayerCredentialsClass;

class HatsContainer {
  public:
    const Prefab* hatBoxUIInfoTemplate = nullptr;
    std::vector<HatStatsAsset*> Hats;
    UniqueIdentityAsset* Type = nullptr;

    // Adds the stamina of every hat whose id is the equipped one, and refills stamina to the new maximum.
    PlayerCredentialsClass& SetHatStats(PlayerCredentialsClass& p) const;
};

}  // namespace hh
