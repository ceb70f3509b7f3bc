/*
 * Checks CivilToTicks, which turns a calendar date and time into ticks counted from the start of
 * year 1, against known dates. The static_assert also requires the conversion to work at compile
 * time, so it must stay constexpr.
 */
#include <gtest/gtest.h>

#include "platform/device/CivilTime.h"

namespace hh {
namespace {

// 738,885 days from 0001-01-01 to 2024-01-01, times 86,400 s.
static_assert(CivilToTicks({.year = 2024, .month = 1, .day = 1}) == 63839664000LL * kTicksPerSecond);

TEST(CivilTime, KnownDatesGiveKnownTicks) {
    struct Case {
        CivilDateTime civil;
        int64_t seconds;
    };
    // The rows sit on either side of day, year and leap-day boundaries. For 1 March 2024,
    // January's 31 days and February's 29 make the 60 days added.
    const Case cases[] = {
        {{.year = 1, .month = 1, .day = 1}, 0},
        {{.year = 1, .month = 1, .day = 2}, 86400},
        {{.year = 1970, .month = 1, .day = 1}, 62135596800},  // the Unix epoch
        {{.year = 2024, .month = 1, .day = 1}, 63839664000},
        {{.year = 2024, .month = 3, .day = 1}, 63839664000 + 60 * 86400},  // 2024 is a leap year
        {{.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59}, 63839663999},
        {{.year = 2100, .month = 3, .day = 1}, 66243139200},  // 2100 is not a leap year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CivilToTicks(c.civil), c.seconds * kTicksPerSecond) << c.civil.year << "-" << c.civil.month;
    }
}

TEST(CivilTime, SubSecondTicksAreAdded) {
    EXPECT_EQ(CivilToTicks({.year = 2024, .month = 1, .day = 1, .subSecondTicks = 1234567}),
              63839664000LL * kTicksPerSecond + 1234567);
}

}  // namespace
}  // namespace hh
