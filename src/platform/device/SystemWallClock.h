#pragma once

#include "platform/device/WallClock.h"

namespace hh {

// The machine's clock in its current local time zone (the TZ variable, else the system setting).
// The zone is looked up on every read, so a change of zone while the game runs is followed.
class SystemWallClock final : public WallClock {
  public:
    [[nodiscard]] int64_t NowTicks() const override;
};

}  // namespace hh
