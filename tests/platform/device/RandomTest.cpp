/*
 * Checks the Random generator: that a seed fixes its sequence, that its integer and float ranges
 * keep their bounds, and that the shared instance is one object. The statistical checks use fixed
 * seeds, so they give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/device/Random.h"

namespace hh {
namespace {

// Interleaves the three kinds of draw, so two generators match just when they stay in step across
// all of them.
std::vector<float> MixedDraws(Random& random) {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(random.Range(0, 1000)));
        draws.push_back(random.Range(-5.0f, 5.0f));
        draws.push_back(random.Value());
    }
    return draws;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(77);
    Random b(77);
    EXPECT_EQ(MixedDraws(a), MixedDraws(b));
    Random c(78);
    // Here a has already moved on by 150 draws, while c is at its start.
    EXPECT_NE(MixedDraws(a), MixedDraws(c));
}

TEST(Random, ReseedingStartsTheSequenceAgain) {
    Random random(5);
    const std::vector<float> first = MixedDraws(random);
    random.Seed(5);
    EXPECT_EQ(MixedDraws(random), first);
}

TEST(Random, SequenceIsFixedAcrossBuilds) {
    // The first output of a Mersenne Twister seeded with 1 is 1791095845; the range maps it by
    // 1791095845 * 100 / 2^32 = 41.7..., so 41.
    Random random(1);
    EXPECT_EQ(random.Range(0, 100), 41);
}

TEST(Random, UnseededGeneratorsDiffer) {
    Random a;
    Random b;
    EXPECT_NE(MixedDraws(a), MixedDraws(b));
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    Random random(3);
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 70000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        // Shifts -3..3 to the indices 0..6; the two assertions above keep the index in range.
        ++counts[static_cast<size_t>(value + 3)];
    }
    // 70,000 draws over 7 values average 10,000 each, with a standard deviation of about 93, so
    // 600 is a wide margin.
    for (int count : counts) EXPECT_NEAR(count, 10000, 600);
}

TEST(Random, EmptyOrReversedIntegerRangeGivesItsLowerBound) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(Random, TheWidestIntegerRangeDoesNotOverflow) {
    Random random(9);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which an int can't hold.
        const int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatDrawsStayWithinTheirBounds) {
    Random random(11);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(2.5f, 2.75f);
        ASSERT_GE(ranged, 2.5f);
        ASSERT_LE(ranged, 2.75f);
        // Unlike the integer range, a reversed float range still draws between its two bounds.
        const float reversed = random.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    // FLT_MAX minus -FLT_MAX is infinite in float, so a plain low + t * (high - low) would fail
    // here.
    const float huge = random.Range(-FLT_MAX, FLT_MAX);
    EXPECT_TRUE(std::isfinite(huge));
}

TEST(Random, SharedIsOneInstance) {
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
    // The shared generator outlives the test, so this seeding also affects later draws from it in
    // the same process.
    Random::Shared().Seed(21);
    const int first = Random::Shared().Range(0, 1 << 30);
    Random::Shared().Seed(21);
    EXPECT_EQ(Random::Shared().Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace hh
