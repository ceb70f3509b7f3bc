#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/CivilTime.h"
#include "platform/device/SystemWallClock.h"
#include "support/ScopedTimeZone.h"

namespace hh {
namespace {

constexpr int64_t kUnixEpochTicks = 62135596800LL * kTicksPerSecond;

int64_t UtcTicksNow() {
    using namespace std::chrono;
    return kUnixEpochTicks + duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                                 system_clock::now().time_since_epoch())
                                 .count();
}

// The two clocks are read a moment apart; a second's slack absorbs that.
constexpr int64_t kSlack = kTicksPerSecond;

TEST(SystemWallClock, InUtcItIsTheUnixClockCountedFromYearOne) {
    testing::ScopedTimeZone zone("UTC0");
    const int64_t before = UtcTicksNow();
    // Read between two UTC readings, so a slow run widens the allowed span instead of failing.
    const int64_t ticks = SystemWallClock().NowTicks();
    EXPECT_GE(ticks, before - kSlack);
    EXPECT_LE(ticks, UtcTicksNow() + kSlack);
}

// A change of zone (here +14 h to -12 h) moves no timer: the clock is UTC in every zone.
TEST(SystemWallClock, IsTheSameInEveryZone) {
    SystemWallClock clock;
    int64_t east = 0;
    {
        testing::ScopedTimeZone zone("EAST-14");
        east = clock.NowTicks();
    }
    testing::ScopedTimeZone zone("WEST12");
    EXPECT_NEAR(static_cast<double>(clock.NowTicks() - east), 0.0, static_cast<double>(kSlack));
}

// A local time stored by an earlier version is read in the zone it was written in.
TEST(SystemWallClock, ReadsALocalTimeInTheCurrentZone) {
    const int64_t noon = CivilToTicks({.year = 2024, .month = 1, .day = 1, .hour = 12});
    SystemWallClock clock;
    {
        testing::ScopedTimeZone zone("EAST-9");
        EXPECT_EQ(clock.UtcFromLocalTicks(noon), noon - 9 * 3600 * kTicksPerSecond);
    }
    {
        // Central Europe: +1 h in January, +2 h in July (daylight saving).
        testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(clock.UtcFromLocalTicks(noon), noon - 3600 * kTicksPerSecond);
        const int64_t july = CivilToTicks({.year = 2024, .month = 7, .day = 1, .hour = 12});
        EXPECT_EQ(clock.UtcFromLocalTicks(july), july - 2 * 3600 * kTicksPerSecond);
    }
}

TEST(SystemWallClock, HasSubSecondResolution) {
    SystemWallClock clock;
    bool sawFraction = false;
    // One reading may fall exactly on a whole second, so up to 100 are tried.
    for (int i = 0; i < 100 && !sawFraction; ++i) sawFraction = clock.NowTicks() % kTicksPerSecond != 0;
    EXPECT_TRUE(sawFraction);
}

}  // namespace
}  // namespace hh
