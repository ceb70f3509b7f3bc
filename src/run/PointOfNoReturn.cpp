#include "run/PointOfNoReturn.h"

#include <algorithm>
#include <limits>

#include "character/PlayerCredentialsClass.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"
#include "track/CourseProfile.h"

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
    if (!(distanceHome > 0.0f)) return 0.0f;
    if (!(returnSpeed > 0.0f)) return std::numeric_limits<float>::infinity();
    return distanceHome / returnSpeed + (turned ? 0.0f : kTurnBackSeconds);
}

float StaminaNeededToGetHome(const PlayerCredentialsClass& run, float distanceHome, bool turned) {
    return StaminaNeededToGetHome(distanceHome, ReturnSpeed(run), turned);
}

HomeSpeeds ReturnSpeeds(const PlayerCredentialsClass& run) {
    HomeSpeeds speeds;
    speeds.level = ReturnSpeed(run);
    speeds.uphill = speeds.level * CharacterSlopeHandler::kUphillFactor;
    speeds.downhill = speeds.level * run.SpeedDoubleFactor;
    // Mud replaces the speed, load and all.
    speeds.mud = std::max(run.MudSpeed, 0.0f);
    return speeds;
}

float StaminaNeededToGetHome(const PlayerCredentialsClass& run, const CourseProfile& course, float runnerZ,
                             float homeZ, bool turned) {
    if (!(runnerZ > homeZ)) return 0.0f;
    return course.SecondsHome(runnerZ, homeZ, ReturnSpeeds(run)) + (turned ? 0.0f : kTurnBackSeconds);
}

}  // namespace hh
