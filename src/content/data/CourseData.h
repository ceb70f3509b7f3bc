#pragma once
// The authored course: slots of segment templates, each described by its ground profile along the
// course (+z), its coins and its hurdle places. Read from content/segments.json; the prefab builder
// turns each template into objects.
//
// A segment starts at local z = 0 and height 0 and runs forward. Its ground is a chain of stretches:
// flat, mud (flat, tagged "Mud") and ramps up or down at a given angle; each stretch starts where the
// previous one ended, so the ground has no gaps. The connector sits level at the far end, at the
// height the ground reached there.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hh {

enum class StretchKind { Flat, Mud, Up, Down };

struct GroundStretch {
    StretchKind kind = StretchKind::Flat;
    float length = 1.0f;  // along z
    float angle = 0.0f;   // degrees, ramps only
};

// Coins from `from` to `to` (z, both included) every `spacing` units, `height` above the ground.
struct CoinLine {
    float from = 0.0f;
    float to = 0.0f;
    float spacing = 1.0f;
    float height = 0.5f;
};

// `count` coins spread evenly from `from` to `to`, `height` above the ground at both ends and rising
// by `peak` more in the middle along a parabola: a jump's path, typically over a hurdle place.
struct CoinArc {
    float from = 0.0f;
    float to = 0.0f;
    int count = 2;
    float height = 0.5f;
    float peak = 0.5f;
};

// A segment's ground taken as a whole, by the length of its ramps: more climbing than falling on the way
// out (the way home is quick there), more falling (the way home climbs), or about even.
enum class SegmentShape { Climb, Level, Descent };

struct SegmentData {
    std::string name;
    std::vector<GroundStretch> ground;
    std::vector<CoinLine> coinLines;
    std::vector<CoinArc> coinArcs;
    std::vector<float> hurdles;  // z of each hurdle place, on level ground
    // Per place: how far behind it a second hurdle of the same kind stands (a double hurdle), 0 for none.
    std::vector<float> hurdleTwins;

    [[nodiscard]] float Length() const;
    [[nodiscard]] float EndHeight() const;
    [[nodiscard]] SegmentShape Shape() const;
    // Height of the ground surface at z (0 <= z <= Length()).
    [[nodiscard]] float HeightAt(float z) const;
    // The stretch under z (the later one at a joint).
    [[nodiscard]] const GroundStretch& StretchAt(float z) const;
    // Every coin's position in the segment's frame, lines first, in authored order.
    [[nodiscard]] std::vector<glm::vec3> CoinPositions() const;
};

struct SlotData {
    std::string name;
    glm::vec4 colour{1.0f};  // of its ground
    // Ids of the hurdle kinds its segments draw from; empty: the generator's own rule over all kinds.
    std::vector<int32_t> hurdleKinds;
    std::vector<SegmentData> segments;
};

// A course's lean: the weight of each segment shape when a course of this lean draws its segments,
// and the lean's own weight among the leans.
struct LeanData {
    std::string name;
    float weight = 1.0f;
    float climb = 1.0f;
    float level = 1.0f;
    float descent = 1.0f;

    [[nodiscard]] float WeightOf(SegmentShape shape) const;
};

class CourseData {
  public:
    std::vector<SlotData> slots;
    // Empty: every course draws every template of a slot alike.
    std::vector<LeanData> leans;
};

// Rise of a stretch (negative for a ramp down).
[[nodiscard]] float Rise(const GroundStretch& stretch);

}  // namespace hh
