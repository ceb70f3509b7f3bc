#pragma once

#include "platform/device/WallClock.h"

namespace hh {

// A wall clock that shows whatever time a test sets, and moves only when told.
class FakeWallClock final : public WallClock {
  public:
    explicit FakeWallClock(int64_t ticks = 0) : ticks_(ticks) {}

    [[nodiscard]] int64_t NowTicks() const override { return ticks_; }
    // Local time is UTC plus `localOffsetSeconds`.
    [[nodiscard]] int64_t UtcFromLocalTicks(int64_t localTicks) const override {
        return localTicks - localOffsetSeconds * kTicksPerSecond;
    }
    int64_t localOffsetSeconds = 0;
    void Set(int64_t ticks) { ticks_ = ticks; }
    void Advance(int64_t ticks) { ticks_ += ticks; }
    void AdvanceSeconds(int64_t seconds) { ticks_ += seconds * kTicksPerSecond; }

  private:
    int64_t ticks_;
};

}  // namespace hh
