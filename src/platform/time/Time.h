#pragma once
// Frame clocks. The engine advances a Clock once at the start of every frame; game code reads it
// through the static Time facade, so a frame sees one consistent time wherever it looks. The facade
// reads the current clock, which the current engine installs.

#include <cstdint>

namespace hh {

struct Clock {
    float deltaTime = 0.0f;          // scaled frame time
    float unscaledDeltaTime = 0.0f;  // real (or fixed) frame time
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
    float timeScale = 1.0f;

    void Advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += static_cast<double>(deltaTime);
        unscaledTime += static_cast<double>(unscaledDt);
        ++frameCount;
    }

    // The clock the Time facade reads, or null when no engine is current.
    [[nodiscard]] static Clock* Current();
    static void SetCurrent(Clock* clock);
};

class Time {
  public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static uint64_t frameCount();
    [[nodiscard]] static float timeScale();
    // Takes effect from the next frame's delta on, as engines do.
    static void SetTimeScale(float scale);
};

}  // namespace hh
