/*
 * Estimates the stamina for the way home as seconds of travel, either from one distance and one
 * speed or by walking the course hurdle by hurdle. Both forms take their speed from ReturnSpeed
 * and add the turn at the end. No state is kept between calls, and predicted hits are applied to a
 * copy of the run.
 */
#include "run/PointOfNoReturn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "character/PlayerCredentialsClass.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"
#include "track/CourseProfile.h"

namespace hh {

// Changing either constant alone stops the build, since the estimate would then charge for a turn
// of the wrong length.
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
    // A base speed of 0 arrives here as a return speed of 0 and gives infinity instead of a
    // division by zero. Otherwise 12 units at speed 4 take 3, or 4 with the turn still to come.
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

bool JumpClears(float jumpSpeed, float speed, const CourseHurdle& hurdle) {
    constexpr float kFall = CharacterMovement::kFall;
    // This is the square of the upward speed left at the hurdle's top; at 0 or less the jump never
    // rises above it. With a jump speed of 5, a fall of 10 and a height of 0.8, it is 25 - 16 = 9,
    // which leaves 2 * 3 / 10 = 0.6 s above the top.
    const float above = jumpSpeed * jumpSpeed - 2.0f * kFall * std::max(hurdle.height, 0.0f);
    if (!(above > 0.0f) || !(speed > 0.0f)) return false;
    const float airborne = 2.0f * std::sqrt(above) / kFall;
    return speed * airborne >= hurdle.depth + 2.0f * kRunnerRadius;
}

float StaminaNeededToGetHome(const PlayerCredentialsClass& run, const CourseProfile& course, float runnerZ,
                             float homeZ, bool turned) {
    if (!(runnerZ > homeZ)) return 0.0f;
    std::vector<const CourseHurdle*> onTheWay;
    for (const CourseHurdle& h : course.hurdles()) {
        // Hurdles level with the runner or the home line are left out, and one without a
        // `standing` check counts as standing.
        if (h.z < runnerZ && h.z > homeZ && (!h.standing || h.standing())) onTheWay.push_back(&h);
    }
    // Met nearest first on the way home; each hit slows what follows it.
    std::sort(onTheWay.begin(), onTheWay.end(),
              [](const CourseHurdle* a, const CourseHurdle* b) { return a->z > b->z; });
    PlayerCredentialsClass after = run;
    float seconds = 0.0f;
    float damage = 0.0f;
    float from = runnerZ;
    for (const CourseHurdle* h : onTheWay) {
        const HomeSpeeds speeds = ReturnSpeeds(after);
        // A cleared hurdle leaves `from` where it was, so its ground is timed as part of the next
        // stretch, at the same speeds.
        if (JumpClears(after.JumpSpeed, course.MudAt(h->z) ? speeds.mud : speeds.level, *h)) continue;
        // The stretch up to the hurdle is timed before the hit lowers the speed. From z 30 with a
        // hit at 10 and home at 0, 20 units go at the old speeds and 10 at the reduced ones.
        seconds += course.SecondsHome(from, h->z, speeds);
        from = h->z;
        damage += h->staminaDamage;
        after.TotalSpeed = std::max(after.TotalSpeed - h->speedDamage, 0.0f);
    }
    seconds += course.SecondsHome(from, homeZ, ReturnSpeeds(after));
    return seconds + damage + (turned ? 0.0f : kTurnBackSeconds);
}

}  // namespace hh
