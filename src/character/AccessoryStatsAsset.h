#pragma once
// One accessory of any kind: its id, its bonus, its price, its shop picture and the pieces that show it on
// the body. Each kind reads only its own bonus fields.

#include <cstdint>

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class AccessoryStatsAsset {
  public:
    UniqueIdentityAsset* Identity = nullptr;
    float Stamina = 10.0f;                // a hat's extra stamina
    float Speed = 10.0f;                  // shoes' extra speed
    float MudSpeed = 10.0f;               // gloves' extra speed in mud
    int32_t StrengthOfHoldingCoins = 10;  // a backpack's extra carrying capacity
    int32_t totalStaminaBottles = 1;      // the bottles a belt carries
    int32_t totalBoastBottles = 0;
    const Prefab* Object = nullptr;      // shown on the body; the right one of a pair
    const Prefab* LeftObject = nullptr;  // the left one of shoes and gloves
    float price = 10.0f;
    const Sprite* ItemSprite = nullptr;  // shop icon

    // The id, or -1 when the identity is not set.
    [[nodiscard]] int32_t Id() const { return Identity != nullptr ? Identity->Id : -1; }
};

}  // namespace hh
