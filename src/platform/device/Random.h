#pragma once

#include <cstdint>
#include <random>

namespace hh {

// The game's random numbers. The engine is the standard Mersenne Twister, whose output the C++
// standard fixes; the mapping to ranges is our own rather than the standard distributions, whose
// results differ between standard libraries, so a seeded run draws the same numbers on every build.
//
// Not thread-safe.
class Random {
  public:
    // Seeded from the system's entropy source: a different sequence every run.
    Random();
    explicit Random(uint32_t seed) : engine_(seed) {}

    // The instance the whole game draws from.
    [[nodiscard]] static Random& Shared();

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // A uniform integer in [a, b); a when b <= a.
    [[nodiscard]] int Range(int a, int b);
    // A uniform float between a and b, both included, in either order.
    [[nodiscard]] float Range(float a, float b);
    // A uniform float in [0, 1], both ends included.
    [[nodiscard]] float Value();

  private:
    std::mt19937 engine_;
};

}  // namespace hh
