#pragma once
// The lean of one course: how strongly it favours each segment template of each slot. The generator
// draws one lean per course, by the leans' weights, and then every segment of that course by the
// lean's weights of its slot. A downhill lean lays a way out that mostly falls, so the way home climbs
// and an early turn back is right; a climbing one the reverse.

#include <string>
#include <vector>

namespace hh {

struct CourseLean {
    std::string name;
    float weight = 1.0f;  // chance of being drawn, relative to the other leans
    // Per slot, per template of the slot: its chance of being drawn, relative to the others of the slot.
    std::vector<std::vector<float>> slots;
};

}  // namespace hh
