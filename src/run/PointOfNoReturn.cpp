/*
 * Computes the way home in stamina units, with the run-data overloads reading speed and load and
 * passing them to the plain-number ones.
 */
#include "run/PointOfNoReturn.h"

#include <limits>

#include "character/PlayerCredentialsClass.h"
#include "run/CharacterMovement.h"
#include "run/CharacterStamina.h"

namespace hh {

static_assert(kTurnBackSeconds == CharacterMovement::kTurnBackDuration,
              "the turn back lasts as long as the runner's turn");

float ReturnSpeed(float baseSpeed, int32_t carried, int32_t capacity) {
    if (baseSpeed <= 0.0f) return 0.0f;
    return baseSpeed * CharacterStamina::LoadSpeedFactor(carried, capacity);
}

float ReturnSpeed(const PlayerCredentialsClass& run) {
    return ReturnSpeed(run.TotalSpeed, run.StrengthOfHoldingCoins, run.TotalStrengthOfHoldingCoins);
}

float StaminaNeededToGetHome(float distanceHome, float returnSpeed, bool turned) {
    // Tested before the speed, so a stopped runner already home needs 0, not infinity.
    if (!(distanceHome > 0.0f)) return 0.0f;
    if (!(returnSpeed > 0.0f)) return std::numeric_limits<float>::infinity();
    // Home 30 away at speed 6 needs 5, or 6 with the turn still to come.
    return distanceHome / returnSpeed + (turned ? 0.0f : kTurnBackSeconds);
}

float StaminaNeededToGetHome(const PlayerCredentialsClass& run, float distanceHome, bool turned) {
    return StaminaNeededToGetHome(distanceHome, ReturnSpeed(run), turned);
}

}  // namespace hh
