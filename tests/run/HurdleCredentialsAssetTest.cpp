/*
 * Checks how a hurdle's damage is taken from a character's stamina and total speed, as plain
 * calculation without an engine. Each case fills a fresh character and hurdle, applies the damage
 * once and compares the results.
 */
#include <gtest/gtest.h>

#include "character/PlayerCredentialsAsset.h"
#include "run/HurdleCredentialsAsset.h"

namespace hh {
namespace {

TEST(ApplyHurdleDamage, TakesTheDamageAndStopsAtZero) {
    struct Case {
        float stamina, totalSpeed, staminaDamage, speedDamage;
        float expectedStamina, expectedTotalSpeed;
    };
    // Both values are cut off at zero separately: 3 stamina less 5 gives 0 while 5 speed less 1
    // still gives 4.
    const Case cases[] = {
        {30, 5, 4, 0.5f, 26, 4.5f},
        {3, 5, 5, 1, 0, 4},   // stamina never below 0
        {10, 2, 1, 2, 9, 0},  // speed equal to the damage
        {10, 1, 1, 3, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stamina " << c.stamina << ", speed " << c.totalSpeed);
        PlayerCredentialsAsset character;
        character.playerCredentials.Stamina = c.stamina;
        character.playerCredentials.TotalSpeed = c.totalSpeed;
        // The 9 matches no expected result, so a write to the current speed would be noticed.
        character.playerCredentials.Speed = 9.0f;
        HurdleCredentialsAsset hurdle;
        hurdle.staminaDamage = c.staminaDamage;
        hurdle.speedDamage = c.speedDamage;

        EXPECT_EQ(hurdle.ApplyHurdleDamage(&character), &character);
        EXPECT_FLOAT_EQ(character.playerCredentials.Stamina, c.expectedStamina);
        EXPECT_FLOAT_EQ(character.playerCredentials.TotalSpeed, c.expectedTotalSpeed);
        EXPECT_EQ(character.playerCredentials.Speed, 9.0f) << "the movement derives the speed itself";
    }
}

TEST(ApplyHurdleDamage, NoCharacterIsANoOp) {
    HurdleCredentialsAsset hurdle;
    // A null character is handed straight back.
    EXPECT_EQ(hurdle.ApplyHurdleDamage(nullptr), nullptr);
}

}  // namespace
}  // namespace hh
