#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/text/ParseNumber.h"

namespace hh {
namespace {

struct Case {
    std::string_view text;
    NumberFault fault;
    double value;  // checked only when the text reads
};

TEST(ParseDecimalTest, ReadsOnlyTextThatIsWhollyANumber) {
    const Case cases[] = {
        {"0.5", NumberFault::None, 0.5},
        {"-2", NumberFault::None, -2.0},
        {"1e3", NumberFault::None, 1000.0},
        {"0.1", NumberFault::None, 0.1},  // the double nearest 0.1, as the float writer expects
        {"", NumberFault::NotANumber, 0.0},
        {"abc", NumberFault::NotANumber, 0.0},
        {"1.5x", NumberFault::NotANumber, 0.0},  // trailing characters
        {" 1", NumberFault::NotANumber, 0.0},    // leading space
        {"+1", NumberFault::NotANumber, 0.0},    // a sign from_chars refuses, on every toolchain
        {"1 ", NumberFault::NotANumber, 0.0},
        {"1e999", NumberFault::OutOfRange, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const ParsedNumber number = ParseDecimal(c.text);
        EXPECT_EQ(number.fault, c.fault);
        if (c.fault == NumberFault::None) {
            EXPECT_EQ(number.value, c.value);
        }
    }
}

TEST(ParseDecimalTest, NamedInfinitiesReadAsValuesForTheCallerToRefuse) {
    EXPECT_EQ(ParseDecimal("inf").fault, NumberFault::None);
    EXPECT_TRUE(std::isinf(ParseDecimal("inf").value));
    EXPECT_TRUE(std::isnan(ParseDecimal("nan").value));
}

}  // namespace
}  // namespace hh
