#pragma once

#include <cstdint>

namespace hh {

// Ticks of 100 nanoseconds.
inline constexpr int64_t kTicksPerSecond = 10'000'000;

// The wall clock in UTC, as ticks of 100 ns since midnight UTC at the start of 1 January of year 1
// (proleptic Gregorian calendar). UTC, so that a change of time zone moves no timer.
class WallClock {
  public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual int64_t NowTicks() const = 0;
    // The UTC ticks of a local date-time given as ticks counted the same way: how a clock stored in
    // local time by an earlier version is read.
    [[nodiscard]] virtual int64_t UtcFromLocalTicks(int64_t localTicks) const = 0;
};

}  // namespace hh
