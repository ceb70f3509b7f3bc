#pragma once
// One slot of the course: the segment templates a stretch of the course is drawn from.

#include <vector>

#include "platform/scene/Prefab.h"
#include "track/CourseProfile.h"

namespace hh {

struct TrackStruck {
    std::vector<const Prefab*> tracks;  // each builds a segment whose root carries a TrackInfo
    // The hurdle templates of this slot's own mix; empty: the generator's templates by its own rule.
    std::vector<const Prefab*> hurdles;
    // Per template, its ground (as its TrackInfo will hold it), so that a template can be judged before
    // it is built; empty: not known.
    std::vector<std::vector<TrackStretch>> grounds;
};

}  // namespace hh
