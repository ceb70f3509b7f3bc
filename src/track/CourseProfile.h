#pragma once
// The ground of the course laid so far, along the course axis (world z): each placed segment adds its
// stretches in order. Ground it does not cover (the start platform, the home line's side) is level.
//
// It is what the point of no return walks back over: the way home from a z to the home line, stretch
// by stretch, each at the speed its ground allows going home (a rise on the way out is a descent on the
// way back, and the reverse), and the hurdles still standing on it.

#include <functional>
#include <string>
#include <vector>

namespace hh {

// A hurdle on the laid course, as the way home meets it.
struct CourseHurdle {
    float z = 0.0f;       // world z of its middle
    float height = 0.0f;  // of the top of its trigger volume above the ground it stands on
    float depth = 0.0f;   // of its trigger volume along the course
    float staminaDamage = 0.0f;
    float speedDamage = 0.0f;
    std::function<bool()> standing;  // whether it still stands to be run into; unset: it does
};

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

// The lowest point a chain of stretches reaches below its start (0 when it never goes below it).
[[nodiscard]] float LowestPoint(const std::vector<TrackStretch>& ground);

class CourseProfile {
  public:
    struct Stretch {
        float from = 0.0f;  // world z where it starts; it runs towards +z
        float to = 0.0f;
        float rise = 0.0f;  // over from..to, in the outbound direction
        bool mud = false;
    };

    // The lean the course drew, by name; empty for none.
    std::string lean;

    void Clear() {
        stretches_.clear();
        hurdles_.clear();
        lean.clear();
    }
    // Adds a segment laid from world z `startZ` along +z.
    void Add(float startZ, const std::vector<TrackStretch>& ground);
    [[nodiscard]] const std::vector<Stretch>& stretches() const { return stretches_; }
    void AddHurdle(CourseHurdle hurdle) { hurdles_.push_back(std::move(hurdle)); }
    [[nodiscard]] const std::vector<CourseHurdle>& hurdles() const { return hurdles_; }
    // Whether the laid ground at world z is mud.
    [[nodiscard]] bool MudAt(float z) const;

    // Seconds to go from `fromZ` back to `homeZ` (homeZ <= fromZ) at `speeds`; 0 when already there,
    // infinite when some ground on the way cannot be crossed (its speed is 0 or less).
    [[nodiscard]] float SecondsHome(float fromZ, float homeZ, const HomeSpeeds& speeds) const;

  private:
    std::vector<Stretch> stretches_;  // in course order, not overlapping
    std::vector<CourseHurdle> hurdles_;
};

}  // namespace hh
