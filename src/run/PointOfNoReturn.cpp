#include "run/PointOfNoReturn.h"

#include <algorithm>
#include <limits>

#include "run/CharacterMovement.h"
#include "run/CharacterStamina.h"

namespace hh {

namespace {
// Stamina drained per second of plain running (no jump held, no boost).
constexpr float kDrainPerSecond = 1.0f;
}  // namespace

float StaminaNeededToGetHome(const PlayerCredentialsClass& run, float distanceToHome, bool turnedBack) {
    const float turn = turnedBack ? 0.0f : CharacterMovement::kTurnBackDuration * kDrainPerSecond;
    const float distance = std::max(distanceToHome, 0.0f);
    if (distance == 0.0f) return turn;
    const float speed = run.TotalSpeed * CharacterStamina::LoadSpeedFactor(run.StrengthOfHoldingCoins,
                                                                           run.TotalStrengthOfHoldingCoins);
    if (!(speed > 0.0f)) return std::numeric_limits<float>::infinity();
    return distance / speed * kDrainPerSecond + turn;
}

}  // namespace hh
