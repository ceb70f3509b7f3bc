// The text form of numbers in labels and event names.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/NumberText.h"

namespace hh {
namespace {

TEST(NumberTextTest, FloatsReadInTheGeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {4.0999994f, "4.099999"},  // the float a run of 0.1 steps reaches instead of 4.1
        {4.999999f, "4.999999"},
        {5.0f, "5"},
        {60.0f, "60"},
        {0.1f, "0.1"},
        {0.1f + 0.2f, "0.3"},  // 0.30000001: its eighth digit is rounded away
        {3.5f, "3.5"},
        {1234567.0f, "1234567"},  // seven digits still fit without an exponent
        {12345678.0f, "1.234568e+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {1e-7f, "1e-07"},
        {-2.5f, "-2.5"},
        {-4.0999994f, "-4.099999"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {2.0f / 3.0f, "0.6666667"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::FloatText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, IntegersArePlainDigitsWithoutSeparators) {
    struct Case {
        int64_t value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {12000, "12000"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::IntText(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace hh
