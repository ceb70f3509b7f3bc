#pragma once
// The point of no return: how much stamina the runner needs to get home from where it is, at the load
// it carries now. Stamina drains one unit a second, so the stamina needed is the time the way home
// takes: the distance to the home line over the speed home, plus the turn round when the runner has
// not turned back yet (it stands still for that second while stamina keeps draining).
//
// The speed home is the speed at the present load (no more coins are picked up on the way home). With
// the laid course at hand the way home is walked stretch by stretch: a rise of the way out is run down
// at the downhill speed, a descent climbed at the uphill speed, mud crossed at the mud speed. Without it
// the whole way counts as level. A speed boost is left out, and so is the coasting after stamina runs
// out.
//
// The hurdles still standing on the way home count too: one the runner's jump cannot carry it over at
// the speed it will cross it (too tall for the jump, or too deep for the time in the air at a heavy
// load's crawl) is counted as hit, its stamina damage added and its speed damage slowing the rest of the
// way. One it can clear costs nothing: a timed jump clears it.

#include <cstdint>

namespace hh {

struct PlayerCredentialsClass;
class CourseProfile;
struct CourseHurdle;
struct HomeSpeeds;

// The radius of the runner's capsule, which must pass wholly over a hurdle's volume to clear it.
inline constexpr float kRunnerRadius = 0.25f;

// Seconds the turn back takes (the runner's model turns round in this time and does not move).
inline constexpr float kTurnBackSeconds = 1.0f;

// The speed on flat ground with `carried` items at `capacity`: `baseSpeed` slowed by the load factor.
[[nodiscard]] float ReturnSpeed(float baseSpeed, int32_t carried, int32_t capacity);
// The same from the run's live values (base speed, items carried, capacity).
[[nodiscard]] float ReturnSpeed(const PlayerCredentialsClass& run);

// Stamina to cover `distanceHome` at `returnSpeed`, plus the turn unless `turned`. 0 once the home
// line is reached (distance 0 or less); infinite when home is still ahead and the speed is 0 or less.
[[nodiscard]] float StaminaNeededToGetHome(float distanceHome, float returnSpeed, bool turned);
// The same with the speed home of the run's live values.
[[nodiscard]] float StaminaNeededToGetHome(const PlayerCredentialsClass& run, float distanceHome,
                                           bool turned);

// The speeds home on each kind of ground from the run's live values, at the present load.
[[nodiscard]] HomeSpeeds ReturnSpeeds(const PlayerCredentialsClass& run);
// Whether a jump at `jumpSpeed` (upwards) carries the runner over `hurdle` at `speed` along the course:
// the time its feet spend above the hurdle's top covers the hurdle's depth and the capsule's width.
[[nodiscard]] bool JumpClears(float jumpSpeed, float speed, const CourseHurdle& hurdle);

// Stamina to get from world z `runnerZ` back to the home line at `homeZ` over the laid `course`, plus
// the turn unless `turned`; 0 once the home line is reached.
[[nodiscard]] float StaminaNeededToGetHome(const PlayerCredentialsClass& run, const CourseProfile& course,
                                           float runnerZ, float homeZ, bool turned);

}  // namespace hh
