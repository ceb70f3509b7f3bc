#pragma once
// The game's own mixer: a fixed set of voices, each playing one mono clip at the mixer's rate, summed
// into interleaved 16-bit stereo frames, through a peak limiter so that the sum never clips. It knows no
// device: the SDL backend calls Render from its audio callback (under the device lock), tests call it
// directly.
//
// A voice takes a copy of its clip's samples, so no clip has to outlive the sound it plays; the copy is
// let go on the main thread, when the voice is next started, never in the audio callback. Volume
// changes and stops glide over a few milliseconds rather than jumping, which would click; a sound
// starts at its volume at once, since every clip begins on silence. A stopped voice counts as free
// while it fades out; when none is free the sound that has played longest gives way, unless it is kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/sdl/PeakLimiter.h"

namespace hh {

class VoiceMixer {
  public:
    static constexpr float kGlideSeconds = 0.005f;  // a volume change or a stop, from full to silent

    VoiceMixer(int voices, int rate);

    [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }
    [[nodiscard]] int rate() const { return rate_; }

    // Plays `samples` (mono, at the mixer's rate) on a voice; returns it, or -1 when `samples` is
    // empty or every voice is busy with a kept sound.
    int Start(std::vector<int16_t> samples, const VoiceStart& start);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    [[nodiscard]] bool IsPlaying(int voice) const;

    // Mixes the next `frames` stereo frames into `out` (2 * frames samples), replacing what it held.
    void Render(int16_t* out, size_t frames);
    // The master limiter's gain on the last sample rendered: 1 when the mix was below its ceiling.
    [[nodiscard]] float limiterGain() const { return limiter_.gain(); }

  private:
    enum class State : uint8_t { Free, Playing, Stopping };
    struct Voice {
        std::vector<int16_t> samples;
        size_t position = 0;
        float volume = 0.0f;  // where the gain is heading
        float gain = 0.0f;    // the gain now
        bool loop = false;
        bool kept = false;
        State state = State::Free;
        uint64_t started = 0;  // order of starting, for choosing who gives way
    };
    // Adds the voice's next `frames` samples to `mix`; the voice is freed when it ends.
    void MixVoice(Voice& voice, float* mix, size_t frames) const;

    std::vector<Voice> voices_;
    std::vector<float> mix_;  // mono mix of one Render call
    PeakLimiter limiter_;
    int rate_;
    float glideStep_;  // gain change per sample
    uint64_t starts_ = 0;
};

}  // namespace hh
