#pragma once
// The stats of a belt: the stamina and boost bottles it carries.

#include <cstdint>

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class BeltStatsAsset {
  public:
    UniqueIdentityAsset* BeltIdentity = nullptr;
    int32_t totalStaminaBottles = 1;
    int32_t totalBoastBottles = 0;
    const Prefab* BeltObject = nullptr;  // shown on the body
    float price = 10.0f;
    const Sprite* BeltSprite = nullptr;  // shop icon
};

}  // namespace hh
