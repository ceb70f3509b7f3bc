#pragma once
// The clock texts of the energy timers and the display text of a remaining time.
//
// A clock text is the wall clock in UTC, in whole seconds since midnight at the start of 1 January of
// year 1, written with at least 16 digits ("0000063839664000" is midnight UTC on 1 January 2024), so
// the count of seconds passed between two texts is plain subtraction whatever zone the player is in.
// Earlier versions wrote local time; MoveEnergyClocksToUtc rewrites such texts once.
//
// "Now" comes from the wall clock installed here; with none installed it is the machine's own clock.
// Tests install a fake one.

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class GameKeysAsset;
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

    // Once per store: every character's stored clock text, written in local time by an earlier version,
    // is read in the current zone and rewritten in UTC, in one commit with the mark that it was done.
    static void MoveEnergyClocksToUtc(GameKeysAsset& keys);

    // The clock that tells "now"; null puts the machine's clock back. The clock must outlive its use.
    static void SetWallClock(const WallClock* clock);
    [[nodiscard]] static const WallClock& wallClock();
};

}  // namespace hh
