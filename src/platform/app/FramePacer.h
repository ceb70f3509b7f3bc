#pragma once
// When the window loop may start its next frame. A loop whose buffer swap waits for the display (vsync)
// or that was told to run flat out (--no-vsync) needs no pacing. A loop that asked for vsync and did
// not get it is paced to the display's refresh instead: one deadline a refresh period after the other,
// and the wait before a frame wakes a little before its deadline, never after it. A frame that comes
// late starts the count afresh rather than rushing to catch up.

#include <chrono>
#include <optional>

namespace hh {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // How early before a deadline the wait ends: the sleep's own lateness on a busy machine.
    static constexpr Clock::duration kWakeEarly = std::chrono::microseconds(1000);

    // `period` zero: no pacing.
    explicit FramePacer(Clock::duration period = Clock::duration::zero()) : period_(period) {}

    // The period of a display refreshing `hertz` times a second; zero for an unknown rate.
    [[nodiscard]] static Clock::duration PeriodOf(int hertz) {
        if (hertz <= 0) return Clock::duration::zero();
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
    }

    // Called as a frame ends at `now`: until when to sleep before the next one, or nothing.
    [[nodiscard]] std::optional<Clock::time_point> WakeAt(Clock::time_point now) {
        if (period_ <= Clock::duration::zero()) return std::nullopt;
        deadline_ = started_ ? deadline_ + period_ : now + period_;
        started_ = true;
        if (deadline_ <= now) {
            // Late: this frame took longer than a period; the next one starts now.
            deadline_ = now;
            return std::nullopt;
        }
        const Clock::time_point wake = deadline_ - kWakeEarly;
        if (wake <= now) return std::nullopt;
        return wake;
    }

  private:
    Clock::duration period_;
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace hh
