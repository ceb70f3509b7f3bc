#pragma once
// The clock texts of the energy timers and the display text of a remaining time.
//
// A clock text is the local wall clock in whole seconds since midnight at the start of 1 January of
// year 1, written with at least 16 digits ("0000063839664000" is midnight on 1 January 2024). It is a
// local time, so the count of seconds passed between two texts is plain subtraction.
//
// "Now" comes from the wall clock installed here; with none installed it is the machine's own clock
// in its local zone. Tests install a fake one.

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class WallClock;

class TimeManager {
  public:
    TimeManager() = delete;

    // The clock text of now.
    [[nodiscard]] static std::string ConvertingCurrentTimeInString();
    // `t` with leading zeros to 16 digits (a minus sign goes before them).
    [[nodiscard]] static std::string ConvertingGivenTimeInString(int64_t t);
    // Seconds passed since the clock of `timeInString`; 0 for a clock in the future (the clock was set
    // back) and for a text that is not a whole number.
    [[nodiscard]] static double reduceTime(std::string_view timeInString);
    // "hh:mm:ss" of `time` seconds taken to the nearest millisecond; whole days are not shown.
    [[nodiscard]] static std::string TimeInProperFormat(float time);

    // The clock that tells "now"; null puts the machine's clock back. The clock must outlive its use.
    static void SetWallClock(const WallClock* clock);
    [[nodiscard]] static const WallClock& wallClock();
};

}  // namespace hh
