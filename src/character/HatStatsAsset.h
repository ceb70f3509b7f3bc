#pragma once
// The stats of a hat: extra stamina.

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class HatStatsAsset {
  public:
    UniqueIdentityAsset* HatIdentity = nullptr;
    float Stamina = 10.0f;
    const Prefab* HatObject = nullptr;  // shown on the body
    float price = 10.0f;
    const Sprite* HatSprite = nullptr;  // shop icon
};

}  // namespace hh
