#pragma once
// Templates of what a run meets on the course and carries, built from primitive shapes and sized for a
// runner about 1 unit tall: the coin, one hurdle per kind of content/hurdles.json (in file order: the
// first five suit the start of a course), the stamina and boost bottles, and one model per belt.
//
// CreateRunTemplates runs once at start-up, after ContentLoader::Load (the hurdle kinds and the
// belts come from the content files). The templates live in the registry: "CoinTemplate",
// "HurdleTemplate<Id>", "StaminaBottleTemplate", "BoastBottleTemplate", and "Belt<Id>.BeltObject",
// which is also set as that belt's BeltObject; RunTemplates (a single) lists them.

#include <vector>

#include "platform/scene/Prefab.h"

namespace hh {

class Assets;

struct RunTemplates {
    const Prefab* coin = nullptr;
    std::vector<const Prefab*> hurdles;
    const Prefab* staminaBottle = nullptr;
    const Prefab* boastBottle = nullptr;
};

void CreateRunTemplates(Assets& assets);

}  // namespace hh
