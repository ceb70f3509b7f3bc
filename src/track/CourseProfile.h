#pragma once
// The ground of the course laid so far, along the course axis (world z): each placed segment adds its
// stretches in order. Ground it does not cover (the start platform, the home line's side) is level.
//
// It is what the point of no return walks back over: the way home from a z to the home line, stretch
// by stretch, each at the speed its ground allows going home (a rise on the way out is a descent on the
// way back, and the reverse).

#include <vector>

namespace hh {

// One stretch of a segment's ground, in the segment's own frame: its length along the course, how much
// it rises over that length (negative for a descent) and whether it is mud.
struct TrackStretch {
    float length = 0.0f;
    float rise = 0.0f;
    bool mud = false;
};

// Speeds along the course, units a second, on each kind of ground on the way home.
struct HomeSpeeds {
    float level = 0.0f;
    float uphill = 0.0f;    // ground rising towards home
    float downhill = 0.0f;  // ground falling towards home
    float mud = 0.0f;
};

class CourseProfile {
  public:
    struct Stretch {
        float from = 0.0f;  // world z where it starts; it runs towards +z
        float to = 0.0f;
        float rise = 0.0f;  // over from..to, in the outbound direction
        bool mud = false;
    };

    void Clear() { stretches_.clear(); }
    // Adds a segment laid from world z `startZ` along +z.
    void Add(float startZ, const std::vector<TrackStretch>& ground);
    [[nodiscard]] const std::vector<Stretch>& stretches() const { return stretches_; }
    // Whether the laid ground at world z is mud.
    [[nodiscard]] bool MudAt(float z) const;

    // Seconds to go from `fromZ` back to `homeZ` (homeZ <= fromZ) at `speeds`; 0 when already there,
    // infinite when some ground on the way cannot be crossed (its speed is 0 or less).
    [[nodiscard]] float SecondsHome(float fromZ, float homeZ, const HomeSpeeds& speeds) const;

  private:
    std::vector<Stretch> stretches_;  // in course order, not overlapping
};

}  // namespace hh
