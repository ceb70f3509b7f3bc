#pragma once
// The vibrator of a desktop: rumbles every connected game controller that has a motor (nothing happens
// without one). Controllers are those the input source has opened.

#include <cstdint>

#include "platform/device/Vibrator.h"

namespace hh {

class SdlRumbleVibrator final : public Vibrator {
  public:
    float strength = 0.6f;  // 0 to 1, of both motors

    void Vibrate(int milliseconds) override;
    // Controllers that took the last pulse.
    [[nodiscard]] int lastRumbled() const { return lastRumbled_; }

  private:
    int lastRumbled_ = 0;
};

}  // namespace hh
