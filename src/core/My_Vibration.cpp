/*
 * Forwards pulse requests to the registered vibrator, gated by two file-level variables that the
 * setters change.
 */
#include "core/My_Vibration.h"

#include <algorithm>
#include <limits>

#include "platform/device/Vibrator.h"

namespace hh {

namespace {
Vibrator* g_vibrator = nullptr;
bool g_enabled = true;
}  // namespace

void My_Vibration::Vibrate_It(int64_t strength) {
    if (g_vibrator == nullptr || !g_enabled || strength <= 0) return;
    // Clamped while still 64-bit: 3000000000 becomes 2147483647 instead of wrapping to a negative
    // int in the cast.
    g_vibrator->Vibrate(static_cast<int>(std::min<int64_t>(strength, std::numeric_limits<int>::max())));
}

void My_Vibration::SetVibrator(Vibrator* vibrator) { g_vibrator = vibrator; }

Vibrator* My_Vibration::vibrator() { return g_vibrator; }

void My_Vibration::SetEnabled(bool enabled) { g_enabled = enabled; }

bool My_Vibration::enabled() { return g_enabled; }

}  // namespace hh
