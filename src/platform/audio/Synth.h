#pragma once
// Makes sound clips from notes: oscillators with a pitch glide, an envelope and optional vibrato, and
// filtered noise. Notes are mixed into a float buffer, which ToClip scales to a chosen peak and turns
// into 16-bit samples, so a clip never clips however many notes overlap.
//
//   Synth s(0.3f);
//   s.Add({.start = 0.0f, .duration = 0.25f, .fromHz = 988.0f, .toHz = 988.0f, .decay = 0.08f});
//   AudioClip coin = s.ToClip("coin");
//
// Envelope of a note: a linear rise over `attack`, then an exponential fall with time constant
// `decay` (0 holds the level), and a linear fade over the last `release` seconds so that every note
// ends on silence. Noise is white noise through a one-pole low-pass filter whose cut-off glides from
// fromHz to toHz; with `grainHz` its loudness jumps to a new random level that many times a second,
// which turns a hiss into a crackle.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hh {

enum class Waveform : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct SynthNote {
    float start = 0.0f;     // seconds from the start of the clip
    float duration = 0.1f;  // seconds, release included
    float fromHz = 440.0f;  // pitch (for noise: filter cut-off) at the start
    float toHz = 440.0f;    // at the end; the glide is exponential, even in pitch
    Waveform wave = Waveform::Sine;
    float gain = 1.0f;
    float attack = 0.004f;
    float decay = 0.0f;
    float release = 0.01f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float grainHz = 0.0f;       // noise only
};

class Synth {
  public:
    static constexpr uint32_t kDefaultNoiseSeed = 0x9E3779B9u;

    // With `render` false the synth only keeps the clip's length: notes are not mixed and ToClip gives
    // a clip with no samples whose length is what the rendered clip's would be.
    explicit Synth(float seconds, int sampleRate = 44100, uint32_t noiseSeed = kDefaultNoiseSeed,
                   bool render = true);

    // Mixes a note in; the part beyond the clip's end is cut off, or in a looped clip carried on from
    // its start.
    Synth& Add(const SynthNote& note);
    // Makes the clip a loop: from now on a note running past the end carries on from the start, so
    // the last sample leads into the first exactly as any sample into the next, and the loop has no
    // seam to hear.
    Synth& Loop() {
        loop_ = true;
        return *this;
    }

    [[nodiscard]] int sampleRate() const { return rate_; }
    [[nodiscard]] const std::vector<float>& mix() const { return mix_; }

    // Scales the mix so that its loudest sample is `peak` (0 to 1) of full scale. A silent mix stays
    // silent.
    [[nodiscard]] AudioClip ToClip(std::string name, float peak = 0.7f) const;

  private:
    [[nodiscard]] float NextNoise();

    std::vector<float> mix_;
    size_t length_;  // samples
    bool render_;
    bool loop_ = false;
    int rate_;
    uint32_t noise_;
};

}  // namespace hh
