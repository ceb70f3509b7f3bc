/*
 * Splits the system time into whole seconds and a remainder, turns the seconds into local calendar
 * fields, then rebuilds ticks from both.
 */
#include "platform/device/SystemWallClock.h"

#include <time.h>

#include <chrono>

#include "platform/device/CivilTime.h"

namespace hh {

int64_t SystemWallClock::NowTicks() const {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    // Rounding down, not towards zero, keeps the remainder non-negative even before 1970.
    const time_point<system_clock, seconds> whole = floor<seconds>(now);
    const time_t since1970 = system_clock::to_time_t(whole);
    // localtime_r need not reread TZ itself, so this call picks up a changed zone.
    tzset();
    tm local{};
    localtime_r(&since1970, &local);
    return CivilToTicks(
        {.year = local.tm_year + 1900,
         .month = static_cast<unsigned>(local.tm_mon + 1),
         .day = static_cast<unsigned>(local.tm_mday),
         .hour = local.tm_hour,
         .minute = local.tm_min,
         .second = local.tm_sec,
         .subSecondTicks =
             duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now - whole).count()});
}

}  // namespace hh
