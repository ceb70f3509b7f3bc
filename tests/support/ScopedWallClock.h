#pragma once

#include "flow/TimeManager.h"
#include "platform/device/FakeWallClock.h"

namespace hh::testing {

// A fake wall clock that tells the game's "now" for as long as this object lives. Declare it before
// the engine and the scenes, so that their shutdown (which saves timers) still reads the fake clock.
class ScopedWallClock {
  public:
    explicit ScopedWallClock(int64_t ticks = 0) : clock(ticks) { TimeManager::SetWallClock(&clock); }
    ~ScopedWallClock() { TimeManager::SetWallClock(nullptr); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

    FakeWallClock clock;
};

}  // namespace hh::testing
