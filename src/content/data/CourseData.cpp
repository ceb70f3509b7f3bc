#include "content/data/CourseData.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hh {

float Rise(const GroundStretch& stretch) {
    // Length is measured along z, not along the slope: 4 units at 20 degrees rise 4 * tan(20) =
    // 1.46.
    const float r = stretch.length * std::tan(glm::radians(stretch.angle));
    switch (stretch.kind) {
        case StretchKind::Up:
            return r;
        case StretchKind::Down:
            return -r;
        case StretchKind::Flat:
        case StretchKind::Mud:
            break;
    }
    return 0.0f;
}

float SegmentData::Length() const {
    float total = 0.0f;
    for (const GroundStretch& s : ground) total += s.length;
    return total;
}

float SegmentData::EndHeight() const {
    float h = 0.0f;
    for (const GroundStretch& s : ground) h += Rise(s);
    return h;
}

SegmentShape SegmentData::Shape() const {
    // The runner's pace on a ramp does not depend on its angle, only on whether it climbs: what sets a
    // segment's way home apart from its way out is how much longer its ramps down are than its ramps up.
    constexpr float kClearLength = 1.5f;  // units of ramp
    float down = 0.0f;
    for (const GroundStretch& s : ground) {
        if (s.kind == StretchKind::Down) down += s.length;
        if (s.kind == StretchKind::Up) down -= s.length;
    }
    if (down > kClearLength) return SegmentShape::Descent;
    if (down < -kClearLength) return SegmentShape::Climb;
    return SegmentShape::Level;
}

float LeanData::WeightOf(SegmentShape shape) const {
    switch (shape) {
        case SegmentShape::Climb:
            return climb;
        case SegmentShape::Level:
            return level;
        case SegmentShape::Descent:
            return descent;
    }
    return 0.0f;
}

float SegmentData::HeightAt(float z) const {
    float start = 0.0f;
    float h = 0.0f;
    for (const GroundStretch& s : ground) {
        // The clamp gives height 0 before the segment; beyond its end the loop runs out and the
        // end height is returned.
        if (z <= start + s.length) return h + Rise(s) * std::clamp((z - start) / s.length, 0.0f, 1.0f);
        start += s.length;
        h += Rise(s);
    }
    return h;
}

const GroundStretch& SegmentData::StretchAt(float z) const {
    assert(!ground.empty());
    float start = 0.0f;
    for (const GroundStretch& s : ground) {
        if (z < start + s.length) return s;
        start += s.length;
    }
    // Reached at z = Length(), where no later stretch exists.
    return ground.back();
}

std::vector<glm::vec3> SegmentData::CoinPositions() const {
    std::vector<glm::vec3> out;
    for (const CoinLine& line : coinLines) {
        // A little slack so that a line whose length is a whole number of spacings ends on its last coin.
        for (float z = line.from; z <= line.to + 1e-3f; z += line.spacing) {
            out.emplace_back(0.0f, HeightAt(z) + line.height, z);
        }
    }
    for (const CoinArc& arc : coinArcs) {
        for (int i = 0; i < arc.count; ++i) {
            // Needs a count of at least 2, or this divides by zero.
            const float t = static_cast<float>(i) / static_cast<float>(arc.count - 1);
            const float z = arc.from + (arc.to - arc.from) * t;
            // 4t(1 - t) is 0 at both ends and 1 halfway: five coins with peak 1 gain 0, 0.75, 1,
            // 0.75, 0.
            out.emplace_back(0.0f, HeightAt(z) + arc.height + arc.peak * 4.0f * t * (1.0f - t), z);
        }
    }
    return out;
}

}  // namespace hh
