#include <gtest/gtest.h>

#include "platform/device/CivilTime.h"
#include "platform/device/FakeWallClock.h"
#include "platform/device/RecordingToast.h"
#include "platform/device/RecordingVibrator.h"

namespace hh {
namespace {

TEST(FakeWallClock, MovesOnlyWhenTold) {
    const int64_t start = CivilToTicks({.year = 2024, .month = 1, .day = 1});
    FakeWallClock clock(start);
    const WallClock& asClock = clock;
    EXPECT_EQ(asClock.NowTicks(), start);
    clock.AdvanceSeconds(360);
    EXPECT_EQ(asClock.NowTicks(), start + 360 * kTicksPerSecond);
    // Time may also run backwards, here by a single tick.
    clock.Advance(-1);
    EXPECT_EQ(asClock.NowTicks(), start + 360 * kTicksPerSecond - 1);
    clock.Set(5);
    EXPECT_EQ(asClock.NowTicks(), 5);
}

TEST(RecordingFakes, RememberCallsInOrder) {
    RecordingVibrator vibrator;
    Vibrator& asVibrator = vibrator;
    asVibrator.Vibrate(40);
    asVibrator.Vibrate(100);
    EXPECT_EQ(vibrator.Calls(), (std::vector<int>{40, 100}));

    RecordingToast toast;
    Toast& asToast = toast;
    asToast.Show("Not enough coins");
    asToast.Show("Saved");
    EXPECT_EQ(toast.Messages(), (std::vector<std::string>{"Not enough coins", "Saved"}));
    toast.Clear();
    EXPECT_TRUE(toast.Messages().empty());
}

}  // namespace
}  // namespace hh
