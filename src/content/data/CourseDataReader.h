#pragma once
// Reads content/segments.json into CourseData, checking every value; a fault is thrown as ContentFault
// with a message naming the file, the entry and the fix.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/data/ContentReader.h"
#include "content/data/CourseData.h"

namespace hh {

struct CourseLimits {
    float minSegmentLength = 8.0f;
    float maxSegmentLength = 12.0f;
    float minRampAngle = 10.0f;  // degrees
    float maxRampAngle = 25.0f;
    float minCoinSpacing = 0.5f;
    float hurdleFootprint = 0.3f;  // half the length of level ground a hurdle needs around its place
    float minTwinGap = 0.8f;       // between the two hurdles of a double, along z
    float maxTwinGap = 3.0f;
    // Upper bounds: far above what a segment needs, low enough that a course of them stays light.
    size_t maxCoinGroups = 16;     // coin lines, and coin arcs, per segment
    size_t maxHurdlePlaces = 16;   // per segment
    int32_t maxArcCoins = 25;      // coins in one arc
    size_t maxSegmentCoins = 100;  // coins of a segment, lines and arcs together
    float maxCoinHeight = 10.0f;   // a coin's height above the ground, and an arc's peak
    float maxLeanWeight = 100.0f;  // a lean's weight, and each of its shape weights
};

[[nodiscard]] CourseData ReadCourse(const Json& root, const std::string& file,
                                    const CourseLimits& limits = {});

}  // namespace hh
