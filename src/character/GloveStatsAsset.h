#pragma once
// The stats of a pair of gloves: extra speed in mud.

#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class GloveStatsAsset {
  public:
    UniqueIdentityAsset* GloveIdentity = nullptr;
    float MudSpeed = 10.0f;
    const Prefab* RightGloveObject = nullptr;  // shown on the body
    const Prefab* LeftGloveObject = nullptr;   // shown on the body
    float price = 10.0f;
    const Sprite* GloveSprite = nullptr;  // shop icon
};

}  // namespace hh
