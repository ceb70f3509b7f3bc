#include "platform/time/Time.h"

#include "platform/app/Engine.h"

namespace hh {

float Time::deltaTime() { return Engine::Get().clock.deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().clock.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Get().clock.time); }
double Time::timeAsDouble() { return Engine::Get().clock.time; }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().clock.unscaledTime); }
uint64_t Time::frameCount() { return Engine::Get().clock.frameCount; }
float Time::timeScale() { return Engine::Get().clock.timeScale; }
void Time::SetTimeScale(float scale) { Engine::Get().clock.timeScale = scale < 0.0f ? 0.0f : scale; }

}  // namespace hh
