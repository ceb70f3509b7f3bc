#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace hh {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A sine read from a table with linear interpolation between its entries: within 3e-7 of the true
// value, a hundredth of a 16-bit step, at a fraction of the cost of std::sin (the music loops take
// millions of samples).
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    [[nodiscard]] float operator()(double phase) const {  // phase in cycles, [0, 1)
        const double at = phase * kSize;
        const auto i = std::min(static_cast<int>(at), kSize - 1);
        const auto f = static_cast<float>(at - i);
        const float a = values_[static_cast<size_t>(i)];
        return a + f * (values_[static_cast<size_t>(i) + 1] - a);
    }

  private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

float Oscillator(Waveform wave, double phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Waveform::Sine:
            return Sine()(phase);
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            break;
    }
    return 0.0f;
}
}  // namespace

Synth::Synth(float seconds, int sampleRate, uint32_t noiseSeed, bool render)
    : length_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate))),
      render_(render),
      rate_(sampleRate),
      noise_(noiseSeed == 0 ? 1u : noiseSeed) {
    assert(sampleRate > 0);
    if (render_) mix_.resize(length_);
}

float Synth::NextNoise() {
    // xorshift32: cheap, and the same clip every run.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

Synth& Synth::Add(const SynthNote& n) {
    if (!render_ || mix_.empty()) return *this;
    const double rate = static_cast<double>(rate_);
    const auto first = static_cast<int64_t>(std::llround(std::max(0.0f, n.start) * rate));
    const auto count = static_cast<int64_t>(std::llround(std::max(0.0f, n.duration) * rate));
    const auto size = static_cast<int64_t>(mix_.size());
    const float from = std::max(1.0f, n.fromHz);
    const float ratio = std::max(1.0f, n.toHz) / from;
    double phase = 0.0;
    float low = 0.0f;    // low-pass state
    float grain = 1.0f;  // crackle level
    double grainPhase = 1.0;
    // The exponential glide and the exponential decay run as products from sample to sample rather than
    // a power and an exponential each: the same curves at a fraction of the cost.
    const double glideStep =
        count > 1 ? std::pow(static_cast<double>(ratio), 1.0 / static_cast<double>(count - 1)) : 1.0;
    double glide = from;
    const double decayStep = n.decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(n.decay) * rate)) : 1.0;
    double decay = 1.0;
    // The noise filter's coefficient follows the cut-off, which changes slowly: it is worked out every
    // few samples.
    constexpr int64_t kFilterStride = 16;
    float alpha = 0.0f;
    float loudness = 0.0f;
    // A looped clip takes the note whole, wrapped around its end; any other cuts it off there.
    const int64_t last = loop_ ? count : std::min(count, size - first);
    int64_t at = first % size;
    const double period = 1.0 / rate;
    const Waveform wave = n.wave;
    const SineTable& sine = Sine();
    double vibrato = 0.0;  // vibrato phase, in cycles
    const double vibratoStep = static_cast<double>(n.vibratoHz) * period;
    for (int64_t i = 0; i < last; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) * period);
        float hz = static_cast<float>(glide);
        glide *= glideStep;

        float level = n.gain;
        if (n.attack > 0.0f && t < n.attack) level *= t / n.attack;
        if (n.decay > 0.0f && t > n.attack) {
            level *= static_cast<float>(decay);
            decay *= decayStep;
        }
        const float left = n.duration - t;
        if (n.release > 0.0f && left < n.release) level *= std::max(0.0f, left / n.release);

        float value = 0.0f;
        if (n.wave == Waveform::Noise) {
            if (i % kFilterStride == 0) {
                alpha = 1.0f - std::exp(-static_cast<float>(kTwoPi) * hz / static_cast<float>(rate_));
                // The filter takes power away as the cut-off falls; this keeps the noise equally loud
                // (uniform noise has variance 1/3, a one-pole filter keeps alpha / (2 - alpha) of it).
                loudness = 0.5f * std::sqrt(3.0f * (2.0f - alpha) / alpha);
            }
            low += alpha * (NextNoise() - low);
            if (n.grainHz > 0.0f) {
                grainPhase += static_cast<double>(n.grainHz) / rate;
                if (grainPhase >= 1.0) {
                    grainPhase -= 1.0;
                    const float r = 0.5f * (NextNoise() + 1.0f);
                    grain = r * r;
                }
            }
            value = low * loudness * grain;
        } else {
            if (n.vibratoHz > 0.0f) {
                hz *= 1.0f + n.vibratoDepth * sine(vibrato);
                vibrato += vibratoStep;
                if (vibrato >= 1.0) vibrato -= 1.0;
            }
            value = wave == Waveform::Sine ? sine(phase) : Oscillator(wave, phase);
            // Pitches stay below the sample rate, so one step never passes a whole cycle.
            phase += static_cast<double>(hz) * period;
            if (phase >= 1.0) phase -= 1.0;
        }
        mix_[static_cast<size_t>(at)] += value * level;
        if (++at == size) at = 0;
    }
    return *this;
}

AudioClip Synth::ToClip(std::string name, float peak) const {
    AudioClip clip;
    clip.name = std::move(name);
    clip.frequency = rate_;
    if (!render_) {
        // The length the samples would give, worked out as AudioClip::duration does.
        clip.length = static_cast<float>(length_) / static_cast<float>(rate_);
        return clip;
    }
    clip.samples.resize(mix_.size());
    float loudest = 0.0f;
    for (float v : mix_) loudest = std::max(loudest, std::abs(v));
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    for (size_t i = 0; i < mix_.size(); ++i) {
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix_[i] * scale, -32767.0f, 32767.0f)));
    }
    clip.length = clip.duration();
    return clip;
}

}  // namespace hh
