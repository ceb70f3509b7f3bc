#pragma once

#include <cstdint>

namespace hh {

// Ticks of 100 nanoseconds.
inline constexpr int64_t kTicksPerSecond = 10'000'000;

// The local wall clock, as ticks of 100 ns since local midnight at the start of 1 January of year 1
// (proleptic Gregorian calendar).
class WallClock {
  public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual int64_t NowTicks() const = 0;
};

}  // namespace hh
