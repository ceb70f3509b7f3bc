#pragma once
// One slot of the course: the segment templates a stretch of the course is drawn from.

#include <vector>

#include "platform/scene/Prefab.h"

namespace hh {

struct TrackStruck {
    std::vector<const Prefab*> tracks;  // each builds a segment whose root carries a TrackInfo
    // The hurdle templates of this slot's own mix; empty: the generator's templates by its own rule.
    std::vector<const Prefab*> hurdles;
};

}  // namespace hh
