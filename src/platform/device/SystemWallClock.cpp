#include "platform/device/SystemWallClock.h"

#include <time.h>

#include <chrono>

#include "platform/device/CivilTime.h"

namespace hh {

namespace {
// 1970-01-01 00:00:00, counted from year 1.
constexpr int64_t kUnixEpochTicks = CivilToTicks({.year = 1970});
}  // namespace

int64_t SystemWallClock::NowTicks() const {
    using namespace std::chrono;
    const auto since1970 = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    return kUnixEpochTicks + since1970.count();
}

int64_t SystemWallClock::UtcFromLocalTicks(int64_t localTicks) const {
    using namespace std::chrono;
    const int64_t seconds = (localTicks - kUnixEpochTicks) / kTicksPerSecond;
    const int64_t fraction = (localTicks - kUnixEpochTicks) % kTicksPerSecond;
    // The local date-time as if it were UTC, then asked of the zone which instant it names.
    const time_t asIfUtc = static_cast<time_t>(seconds);
    tm civil{};
    if (gmtime_r(&asIfUtc, &civil) == nullptr) return localTicks;
    civil.tm_isdst = -1;  // the zone decides whether daylight saving was in force then
    tzset();
    const time_t instant = mktime(&civil);
    if (instant == static_cast<time_t>(-1)) return localTicks;
    return kUnixEpochTicks + static_cast<int64_t>(instant) * kTicksPerSecond + fraction;
}

}  // namespace hh
