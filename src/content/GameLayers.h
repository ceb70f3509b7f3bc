#pragma once
// The physics layers of the game's objects. The course lies on Default; the runner has a layer of
// its own so that its ground rays, cast from inside its own capsule, see only the course.

#include "platform/physics/LayerMask.h"

namespace hh {

struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Player = 8;

    // What the runner's ground, mud and slope rays may hit.
    [[nodiscard]] static constexpr LayerMask Ground() { return LayerMask::All().Without(Player); }
};

}  // namespace hh
