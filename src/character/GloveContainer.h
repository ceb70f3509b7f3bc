#pragma once
// The gloves of the shop, in shop order, with the tile template their shop list clones and the
// id of the accessory kind.

#include <vector>

#include "character/GloveStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

struct PlayerCredentialsClass;

class GloveContainer {
  public:
    const Prefab* gloveBoxUIInfoTemplate = nullptr;
    std::vector<GloveStatsAsset*> Gloves;
    UniqueIdentityAsset* Type = nullptr;

    // Adds the mud speed of every pair of gloves whose id is the equipped one.
    PlayerCredentialsClass& SetGlovesStats(PlayerCredentialsClass& p) const;
};

}  // namespace hh
