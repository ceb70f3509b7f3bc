// The stamina the runner needs to get home: the way home's time at the speed the load allows, and the
// turn round before it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/PlayerCredentialsClass.h"
#include "run/PointOfNoReturn.h"

namespace hh {
namespace {

TEST(PointOfNoReturnTest, TheSpeedHomeIsTheBaseSpeedSlowedByTheLoad) {
    struct Row {
        float base;
        int32_t carried;
        int32_t capacity;
        float speed;
    };
    const Row rows[] = {
        {4.0f, 0, 10, 4.0f},    // empty
        {4.0f, 9, 10, 4.0f},    // one below capacity: no slow-down
        {4.0f, 10, 10, 3.96f},  // at capacity
        {4.0f, 13, 10, 2.8f},   // three over
        {4.0f, 40, 10, 1.6f},   // the floor
        {0.0f, 5, 10, 0.0f},    // hurdles took all the speed
        {-1.0f, 5, 10, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(ReturnSpeed(row.base, row.carried, row.capacity), row.speed)
            << row.base << " with " << row.carried << " of " << row.capacity;
    }
}

TEST(PointOfNoReturnTest, TheStaminaNeededIsTheWayHomesTimePlusTheTurn) {
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    struct Row {
        float distance;
        float speed;
        bool turned;
        float stamina;
    };
    const Row rows[] = {
        {20.0f, 4.0f, false, 6.0f},  // five seconds home and the second of the turn
        {20.0f, 4.0f, true, 5.0f},   // already on the way home
        {8.0f, 1.6f, true, 5.0f},    // at the floor of the load factor
        {0.0f, 4.0f, false, 0.0f},   // at the home line there is nothing left to run
        {-2.0f, 4.0f, true, 0.0f},   // past it
        {5.0f, 0.0f, true, kInfinite}, {5.0f, -1.0f, false, kInfinite}, {0.0f, 0.0f, true, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(StaminaNeededToGetHome(row.distance, row.speed, row.turned), row.stamina)
            << row.distance << " at " << row.speed << (row.turned ? ", turned" : ", before the turn");
    }
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(std::nanf(""), 4.0f, false), 0.0f) << "no distance known";
}

TEST(PointOfNoReturnTest, TheRunsLiveValuesGiveTheSpeedHome) {
    PlayerCredentialsClass run;
    run.TotalSpeed = 5.0f;
    run.TotalStrengthOfHoldingCoins = 10;
    run.StrengthOfHoldingCoins = 12;  // two over: 0.8
    EXPECT_FLOAT_EQ(ReturnSpeed(run), 4.0f);
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, 30.0f, false), 30.0f / 4.0f + kTurnBackSeconds);
    run.StrengthOfHoldingCoins = 20;  // the floor: 0.4, so the same way takes twice as long as at 0.8
    EXPECT_FLOAT_EQ(StaminaNeededToGetHome(run, 30.0f, true), 15.0f);
}

}  // namespace
}  // namespace hh
