#pragma once
// The limiter on the master mix: however many sounds add up, no sample leaves ±ceiling, so the
// output never clips.
//
// An envelope follows the mix's peaks: it jumps at once to any sample larger than itself and
// otherwise falls back exponentially (the release). Where it is above the ceiling the gain is
// ceiling / envelope, else 1. The envelope is never below the sample it scales, so the output is never
// above the ceiling; and because it falls slowly, the gain comes back smoothly over the release rather
// than following every wave (which would distort). A mix that stays below the ceiling passes untouched.

#include <cstddef>

namespace hh {

class PeakLimiter {
  public:
    static constexpr float kCeiling = 0.891f;        // -1 dBFS
    static constexpr float kReleaseSeconds = 0.15f;  // time constant of the gain's return

    explicit PeakLimiter(int rate, float ceiling = kCeiling, float releaseSeconds = kReleaseSeconds);

    // Limits `count` samples in place.
    void Process(float* samples, size_t count);
    // The gain the last sample got: 1 when nothing was limited.
    [[nodiscard]] float gain() const { return gain_; }

  private:
    float ceiling_;
    float fall_;  // the envelope's factor per sample
    float envelope_ = 0.0f;
    float gain_ = 1.0f;
};

}  // namespace hh
