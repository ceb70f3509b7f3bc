#pragma once
// Marks the root of a course segment: where the next segment attaches, the slot it was drawn from and
// the places a hurdle may stand on it, and the shape of its ground.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "track/CourseProfile.h"

namespace hh {

class TrackInfo : public Component {
  public:
    Ref<GameObject> connector;  // child at the far end; level, so the course carries on straight
    int32_t index = 0;          // slot the segment was drawn from, recorded when it is placed
    std::vector<Ref<GameObject>> hurdlesPositions;
    // Per place: where a second hurdle of the same kind stands (a double hurdle); empty for none.
    std::vector<Ref<GameObject>> hurdleTwins;
    std::vector<TrackStretch> ground;  // the ground profile from the root to the connector
};

}  // namespace hh
