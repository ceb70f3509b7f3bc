#pragma once
// Short haptic pulses on the device's vibrator. The vibrator is chosen once at start-up; without one
// (a desktop, a test that does not care) pulses do nothing, and so they do while the player has
// switched vibration off.

#include <cstdint>

namespace hh {

class Vibrator;

class My_Vibration {
  public:
    My_Vibration() = delete;

    // A pulse of `strength` milliseconds.
    static void Vibrate_It(int64_t strength);

    static void SetVibrator(Vibrator* vibrator);
    [[nodiscard]] static Vibrator* vibrator();

    // The player's vibration setting; on until switched off.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool enabled();
};

}  // namespace hh
