/*
 * Holds one process-wide pointer to the current clock and answers each static time query by
 * reading through it at the moment of the call.
 */
#include "platform/time/Time.h"

#include <cassert>

namespace hh {

namespace {
Clock* g_currentClock = nullptr;

Clock& Now() {
    assert(g_currentClock && "no clock is current: Time needs an Engine");
    return *g_currentClock;
}
}  // namespace

Clock* Clock::Current() { return g_currentClock; }
void Clock::SetCurrent(Clock* clock) { g_currentClock = clock; }

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Now().time); }
double Time::timeAsDouble() { return Now().time; }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
uint64_t Time::frameCount() { return Now().frameCount; }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) { Now().timeScale = scale < 0.0f ? 0.0f : scale; }

}  // namespace hh
