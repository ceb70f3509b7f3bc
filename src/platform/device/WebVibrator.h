#pragma once
// The vibrator of a phone's browser: navigator.vibrate where the browser has it (nothing happens
// elsewhere), and a connected game controller's rumble as on the desktop.

#include "platform/device/SdlRumbleVibrator.h"
#include "platform/device/Vibrator.h"

namespace hh {

class WebVibrator final : public Vibrator {
  public:
    void Vibrate(int milliseconds) override;

  private:
    SdlRumbleVibrator controllers_;
};

}  // namespace hh
