#include <gtest/gtest.h>

#include "platform/app/FramePacer.h"

namespace hh {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacer, WithoutAPeriodNothingWaits) {
    FramePacer pacer;
    const Clock::time_point t0{};
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(pacer.WakeAt(t0 + microseconds(frame)));
    EXPECT_EQ(FramePacer::PeriodOf(0), Clock::duration::zero()) << "an unknown refresh rate paces nothing";
}

// Frames ending at different times on a 144 Hz display: each wait ends before its deadline, the
// deadlines stay a period apart while the frames keep up, and a late frame is not made up for by
// shorter waits after it.
TEST(FramePacer, WakesBeforeEachDeadlineAndStartsAfreshWhenLate) {
    const Clock::duration period = FramePacer::PeriodOf(144);
    EXPECT_NEAR(std::chrono::duration<double>(period).count(), 1.0 / 144.0, 1e-9);
    FramePacer pacer(period);
    const Clock::time_point start{};
    Clock::time_point deadline = start + period;  // the first frame ends at `start`

    struct Case {
        const char* what;
        Clock::duration early;  // how long before the deadline the frame ends; negative when late
        bool waits;
    };
    const Case cases[] = {
        {"the first frame", period, true},
        {"a quick frame", period - microseconds(2000), true},
        {"a frame ending within the early wake-up", FramePacer::kWakeEarly / 2, false},
        {"a frame three periods late", -3 * period, false},
        {"a quick frame after the late one", period - microseconds(1000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Clock::time_point now = deadline - c.early;
        const std::optional<Clock::time_point> wake = pacer.WakeAt(now);
        EXPECT_EQ(wake.has_value(), c.waits);
        if (wake) {
            EXPECT_GT(*wake, now);
            EXPECT_EQ(*wake, deadline - FramePacer::kWakeEarly) << "never past the deadline";
        }
        // A late frame moves the count to its own end.
        deadline = (now >= deadline ? now : deadline) + period;
    }
}

}  // namespace
}  // namespace hh
