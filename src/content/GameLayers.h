#pragma once
// The physics layers of the game's objects. The course lies on Default; the runner has a layer of
// its own so that its ground rays, cast from inside its own capsule, see only the course. Loose
// things on the track lie on Debris (thrown bottles) or Pieces (the pieces of a broken hurdle): they
// fall onto the course, but the runner goes through them and its rays do not take them for ground.
// A thrown bottle is drunk when the runner runs into it; the pieces do not even touch the runner's
// layer, whose running body (kinematic bones) would otherwise push them along.

#include "platform/physics/LayerMask.h"

namespace hh {

struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Player = 8;
    static constexpr int Debris = 9;
    static constexpr int Pieces = 10;

    // What the runner's ground, mud and slope rays may hit.
    [[nodiscard]] static constexpr LayerMask Ground() {
        return LayerMask::All().Without(Player).Without(Debris).Without(Pieces);
    }
    // What stops the runner's capsule.
    [[nodiscard]] static constexpr LayerMask RunnerBlockers() {
        return LayerMask::All().Without(Debris).Without(Pieces);
    }
};

}  // namespace hh
