#pragma once
// Reads content/segments.json into CourseData, checking every value; a fault is thrown as ContentFault
// with a message naming the file, the entry and the fix.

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
};

[[nodiscard]] CourseData ReadCourse(const Json& root, const std::string& file,
                                    const CourseLimits& limits = {});

}  // namespace hh
