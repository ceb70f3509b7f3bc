#pragma once

namespace hh {

// The device's haptic motor.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace hh
