#include "presentation/FPSDisplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/time/Time.h"

namespace hh {

void FPSDisplay::Update() {
    // Real seconds: a time scale of 0 must not stop (or break) the count.
    const double seconds = static_cast<double>(Time::unscaledTime());
    const double frames = static_cast<double>(Time::frameCount());
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    avgFrameRate = seconds > 0.0 ? static_cast<int32_t>(std::min(frames / seconds, kMost)) : 0;
    if (Text* text = display_Text.get()) text->text = fmt::format("{} FPS", avgFrameRate);
}

}  // namespace hh
