#pragma once
// Whether two vectors (points, directions, scales) agree in every component within `tolerance`:
//
//   EXPECT_TRUE(testing::VecNear(t.position(), {0.0f, 1.0f, 2.0f}));
//   EXPECT_TRUE(testing::VecNear(camera, overview, 0.05f)) << "after the flight";
//
// A failure names both vectors and the component furthest apart.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

namespace hh::testing {

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance = 1e-4f) {
    int worst = 0;
    float apart = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = std::fabs(actual[i] - expected[i]);
        if (std::isnan(d)) {  // NaN is never near anything
            worst = i;
            apart = d;
            break;
        }
        if (d > apart) {
            worst = i;
            apart = d;
        }
    }
    if (apart <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format(
               "({}, {}, {}) is not within {} of ({}, {}, {}): {} differs by {}", actual.x, actual.y,
               actual.z, tolerance, expected.x, expected.y, expected.z, "xyz"[worst], apart);
}

}  // namespace hh::testing
