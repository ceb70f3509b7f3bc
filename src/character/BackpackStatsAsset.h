#pragma once
// The stats of a backpack: extra carrying capacity.

#include <cstdint>

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class BackpackStatsAsset {
  public:
    UniqueIdentityAsset* BackpackIdentity = nullptr;
    int32_t StrengthOfHoldingCoins = 10;
    const Prefab* BackPackObject = nullptr;  // shown on the body
    float price = 10.0f;
    const Sprite* backPackSprite = nullptr;  // shop icon
};

}  // namespace hh
