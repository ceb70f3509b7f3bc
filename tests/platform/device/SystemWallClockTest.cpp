/*
 * Compares SystemWallClock with the standard system clock, under time zones set for the length of
 * a scope. The clock gives local time in ticks since year 1, so in UTC it must equal Unix time
 * plus a fixed offset, and elsewhere differ by the zone's own offset.
 */
#include <gtest/gtest.h>

#include <chrono>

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

TEST(SystemWallClock, FollowsTheLocalZone) {
    SystemWallClock clock;
    int64_t utc = 0;
    {
        testing::ScopedTimeZone zone("UTC0");
        utc = clock.NowTicks();
    }
    // POSIX zone text: nine hours east of UTC, no daylight saving.
    testing::ScopedTimeZone zone("EAST-9");
    const int64_t offset = clock.NowTicks() - utc;
    EXPECT_NEAR(static_cast<double>(offset), 9.0 * 3600 * kTicksPerSecond, static_cast<double>(kSlack));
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
