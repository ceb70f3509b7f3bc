#pragma once
// The stamina a runner needs to get home from where it stands: the way home at the speed its current
// load allows, plus the turn when it has not turned yet.
//
// The return speed is the run's full speed times the load factor (the same formulas the movement and
// the stamina component use), on flat ground and without a boost; stamina drains one unit per second
// of running, and the turn back holds the runner still for its whole length while stamina drains. Slopes
// are left out: a course climbs as much on the way out as it falls on the way home.

#include "character/PlayerCredentialsClass.h"

namespace hh {

// Stamina needed to reach home `distanceToHome` units away with the load and speed of `run`. The turn
// counts while `turnedBack` is false. A runner that cannot move (no speed left) needs more than any
// stamina: the answer is infinite.
[[nodiscard]] float StaminaNeededToGetHome(const PlayerCredentialsClass& run, float distanceToHome,
                                           bool turnedBack);

}  // namespace hh
