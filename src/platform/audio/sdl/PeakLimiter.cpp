/*
 * Scales samples down while a decaying peak envelope is above a ceiling. Envelope and gain carry
 * over between calls, so consecutive blocks of one stream must go through the same object in
 * order.
 */
#include "platform/audio/sdl/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace hh {

PeakLimiter::PeakLimiter(int rate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      fall_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(rate, 1))))) {}

void PeakLimiter::Process(float* samples, size_t count) {
    float envelope = envelope_;
    float gain = gain_;
    for (size_t i = 0; i < count; ++i) {
        const float size = std::abs(samples[i]);
        envelope = std::max(size, envelope * fall_);
        if (envelope > ceiling_) {
            // With a ceiling of 0.891, an envelope of 1.782 gives a gain of 0.5.
            gain = ceiling_ / envelope;
            // The clamp only catches the rounding of a sample that set the envelope itself.
            samples[i] = std::clamp(samples[i] * gain, -ceiling_, ceiling_);
        } else {
            gain = 1.0f;
        }
    }
    envelope_ = envelope;
    gain_ = gain;
}

}  // namespace hh
