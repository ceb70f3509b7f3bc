// Clock texts and remaining-time texts of the energy timers.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "flow/TimeManager.h"
#include "platform/device/CivilTime.h"
#include "support/ScopedTimeZone.h"
#include "support/ScopedWallClock.h"

namespace hh {
namespace {

constexpr int64_t kMidnight2024 = 63839664000;  // seconds from year 1 to 1 January 2024

// The count of seconds for 1 January 2024 has 11 digits, so five zeros go in front. With 7 s and
// 9,999,999 ticks added the text ends in 4007, where rounding up would give 4008.
TEST(TimeManager, ClockTextIsWholeLocalSecondsSinceYearOneWithSixteenDigits) {
    testing::ScopedWallClock wall(CivilToTicks({.year = 2024, .month = 1, .day = 1}));
    EXPECT_EQ(TimeManager::ConvertingCurrentTimeInString(), "0000063839664000");

    // The fraction of a second is discarded, not rounded.
    wall.clock.Set(
        CivilToTicks({.year = 2024, .month = 1, .day = 1, .second = 7, .subSecondTicks = 9'999'999}));
    EXPECT_EQ(TimeManager::ConvertingCurrentTimeInString(), "0000063839664007");
}

// Sixteen is a minimum: a number of 17 digits is written whole, and a minus sign stands before the
// padding without counting as one of the digits.
TEST(TimeManager, GivenTimesAreWrittenWithAtLeastSixteenDigits) {
    struct Case {
        int64_t t;
        const char* text;
    };
    for (const Case& c : {Case{0, "0000000000000000"}, Case{5, "0000000000000005"},
                          Case{kMidnight2024, "0000063839664000"}, Case{1234567890123456, "1234567890123456"},
                          Case{12345678901234567, "12345678901234567"}, Case{-5, "-0000000000000005"}}) {
        EXPECT_EQ(TimeManager::ConvertingGivenTimeInString(c.t), c.text) << c.t;
    }
}

TEST(TimeManager, WithoutAnInstalledClockNowIsTheMachinesClockInUtcInAnyZone) {
    using namespace std::chrono;
    constexpr int64_t kUnixEpoch = 62135596800;  // seconds from year 1 to 1970
    const auto utcNow = [] { return duration_cast<seconds>(system_clock::now().time_since_epoch()).count(); };
    // POSIX zone text: five hours east of UTC, no daylight saving.
    testing::ScopedTimeZone zone("EAST-5");
    // The machine's clock runs on during the test, so the text is checked against a reading from
    // before and one from after. A text in local time would be 18,000 s ahead and fall outside
    // them.
    const int64_t before = utcNow();
    const int64_t text = std::stoll(TimeManager::ConvertingCurrentTimeInString());
    const int64_t after = utcNow();
    EXPECT_GE(text, before + kUnixEpoch);
    EXPECT_LE(text, after + kUnixEpoch);
}

TEST(TimeManager, ReduceTimeCountsWholeSecondsPassedAndNeverGoesBelowZero) {
    // Starts half a second past midnight. The text drops that half, and the result must be 0.0 and
    // not 0.5, so the present time is cut to whole seconds as well.
    testing::ScopedWallClock wall(kMidnight2024 * kTicksPerSecond + kTicksPerSecond / 2);
    const std::string now = TimeManager::ConvertingCurrentTimeInString();
    EXPECT_EQ(TimeManager::reduceTime(now), 0.0);

    wall.clock.AdvanceSeconds(50);
    EXPECT_EQ(TimeManager::reduceTime(now), 50.0);
    wall.clock.AdvanceSeconds(3600);
    EXPECT_EQ(TimeManager::reduceTime(now), 3650.0);

    // The clock now stands 3650 s past the start and the text 3660 s, so the difference would be
    // -10 and is held at zero.
    EXPECT_EQ(TimeManager::reduceTime(TimeManager::ConvertingGivenTimeInString(kMidnight2024 + 3650 + 10)),
              0.0)
        << "a clock 10 s in the future counts as no time passed";
}

TEST(TimeManager, ReduceTimeOfATextThatIsNoClockIsZero) {
    testing::ScopedWallClock wall(kMidnight2024 * kTicksPerSecond);
    // Trailing letters, a leading space and a number too large for 64 bits all count as no clock.
    // std::stoll would accept "12x" and " 12", so the parsing has to be stricter than that.
    for (const char* text : {"", "abc", "12x", " 12", "99999999999999999999999"}) {
        EXPECT_EQ(TimeManager::reduceTime(text), 0.0) << '"' << text << '"';
    }
    // The oldest clock a text can hold does not overflow the subtraction.
    EXPECT_GT(TimeManager::reduceTime("-9223372036854775808"), 9.0e18);
}

// The time is rounded to milliseconds first and then cut to whole seconds: 59.5 gives 59,500 ms
// and shows 59 s, while 59.9996 gives 60,000 ms and shows one minute. Whole days are dropped, so
// 86,400 + 3,661 s reads 01:01:01.
TEST(TimeManager, RemainingTimeIsHoursMinutesSecondsOfTheNearestMillisecond) {
    struct Case {
        float time;
        const char* text;
    };
    for (const Case& c : {Case{360.0f, "00:06:00"}, Case{59.5f, "00:00:59"}, Case{0.0f, "00:00:00"},
                          Case{359.99f, "00:05:59"}, Case{59.9996f, "00:01:00"}, Case{150.0f, "00:02:30"},
                          Case{3600.0f * 10 + 61, "10:01:01"}, Case{86400.0f + 3661, "01:01:01"}}) {
        EXPECT_EQ(TimeManager::TimeInProperFormat(c.time), c.text) << c.time;
    }
}

}  // namespace
}  // namespace hh
