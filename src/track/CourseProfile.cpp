#include "track/CourseProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {

namespace {

// Seconds for `length` units at `speed`; infinite when the ground cannot be crossed.
float Seconds(float length, float speed) {
    if (!(length > 0.0f)) return 0.0f;
    if (!(speed > 0.0f)) return std::numeric_limits<float>::infinity();
    return length / speed;
}

}  // namespace

float LowestPoint(const std::vector<TrackStretch>& ground) {
    float height = 0.0f;
    float lowest = 0.0f;
    for (const TrackStretch& s : ground) {
        height += s.rise;
        lowest = std::min(lowest, height);
    }
    return lowest;
}

void CourseProfile::Add(float startZ, const std::vector<TrackStretch>& ground) {
    float z = startZ;
    for (const TrackStretch& s : ground) {
        if (!(s.length > 0.0f)) continue;
        stretches_.push_back({z, z + s.length, s.rise, s.mud});
        z += s.length;
    }
}

bool CourseProfile::MudAt(float z) const {
    for (const Stretch& s : stretches_) {
        if (z >= s.from && z < s.to) return s.mud;
    }
    return false;
}

float CourseProfile::SecondsHome(float fromZ, float homeZ, const HomeSpeeds& speeds) const {
    if (!(fromZ > homeZ)) return 0.0f;
    float seconds = 0.0f;
    float covered = 0.0f;  // of the way home, by the laid stretches
    for (const Stretch& s : stretches_) {
        const float from = std::max(s.from, homeZ);
        const float to = std::min(s.to, fromZ);
        if (!(to > from)) continue;
        const float part = to - from;
        covered += part;
        if (s.mud) {
            seconds += Seconds(part, speeds.mud);
            continue;
        }
        const float length = s.to - s.from;
        // Going home the runner crosses a rise downhill and a descent uphill. Level within a hair.
        const float grade = s.rise / length;
        if (std::fabs(grade) < 1e-3f) {
            seconds += Seconds(part, speeds.level);
        } else if (grade > 0.0f) {
            seconds += Seconds(part, speeds.downhill);
        } else {
            seconds += Seconds(part, speeds.uphill);
        }
    }
    // What no segment covers is level.
    return seconds + Seconds((fromZ - homeZ) - covered, speeds.level);
}

}  // namespace hh
