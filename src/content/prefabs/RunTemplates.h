#pragma once
// Templates of what a run meets on the course and carries, built from primitive shapes and sized for a
// runner about 1 unit tall: the coin, one hurdle per kind of content/hurdles.json (in file order: the
// first five suit the start of a course), and the stamina and boost bottles.
//
// CreateRunTemplates runs once at start-up, after ContentLoader::Load (the hurdle kinds come from the
// content files). The templates live in the registry: "CoinTemplate", "HurdleTemplate<Id>",
// "StaminaBottleTemplate" and "BoastBottleTemplate" (their kinds "StaminaBottle.Type", Id 1, and
// "BoastBottle.Type", Id 2); RunTemplates (a single) lists them.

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
