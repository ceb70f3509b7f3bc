#pragma once

#include "platform/device/Vibrator.h"

namespace hh {

// For machines without a haptic motor.
class NullVibrator final : public Vibrator {
  public:
    void Vibrate(int) override {}
};

}  // namespace hh
