#pragma once
// The physics layers of the game's objects. The course lies on Default; the runner has a layer of
// its own so that its ground rays, cast from inside its own capsule, see only the course. Loose
// things on the track (the pieces of a broken hurdle, thrown bottles) lie on Debris: they fall onto
// the course, but the runner goes through them and its rays do not take them for ground.

#include "platform/physics/LayerMask.h"

namespace hh {

struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Player = 8;
    static constexpr int Debris = 9;

    // What the runner's ground, mud and slope rays may hit.
    [[nodiscard]] static constexpr LayerMask Ground() {
        return LayerMask::All().Without(Player).Without(Debris);
    }
    // What stops the runner's capsule.
    [[nodiscard]] static constexpr LayerMask RunnerBlockers() { return LayerMask::All().Without(Debris); }
};

}  // namespace hh
