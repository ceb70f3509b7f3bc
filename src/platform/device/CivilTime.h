#pragma once

#include <cassert>
#include <chrono>
#include <cstdint>

#include "platform/device/WallClock.h"

namespace hh {

// A date and time of day on the calendar, with no time zone attached.
struct CivilDateTime {
    int year = 1;
    unsigned month = 1;  // 1 to 12
    unsigned day = 1;    // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;  // 60 for a leap second counts one second on
    int64_t subSecondTicks = 0;
};

// The wall-clock ticks of a civil date-time: 2024-01-01 00:00:00 is 63839664000 s.
[[nodiscard]] constexpr int64_t CivilToTicks(const CivilDateTime& civil) {
    using namespace std::chrono;
    const year_month_day date{year{civil.year}, month{civil.month}, day{civil.day}};
    assert(date.ok() && "not a calendar date");
    constexpr sys_days kYearOne = year{1} / January / 1;
    const int64_t days = (sys_days{date} - kYearOne).count();
    const int64_t seconds = ((days * 24 + civil.hour) * 60 + civil.minute) * 60 + civil.second;
    return seconds * kTicksPerSecond + civil.subSecondTicks;
}

}  // namespace hh
