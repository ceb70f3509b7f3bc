#pragma once
// The stats of a pair of shoes: extra speed.

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class ShoeStatsAsset {
  public:
    UniqueIdentityAsset* ShoeIdentity = nullptr;
    float Speed = 10.0f;
    const Prefab* RightShoeObject = nullptr;  // shown on the body
    const Prefab* LeftShoeObject = nullptr;   // shown on the body
    float price = 10.0f;
    const Sprite* ShoeSprite = nullptr;  // shop icon
};

}  // namespace hh
