#pragma once

#include "platform/device/WallClock.h"

namespace hh {

// The machine's clock in UTC. Local times are read in the current zone (the TZ variable, else the
// system setting), looked up on every call.
class SystemWallClock final : public WallClock {
  public:
    [[nodiscard]] int64_t NowTicks() const override;
    [[nodiscard]] int64_t UtcFromLocalTicks(int64_t localTicks) const override;
};

}  // namespace hh
