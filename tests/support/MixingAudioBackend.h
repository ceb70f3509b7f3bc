#pragma once
// An audio backend for tests that mixes for real, in step with the frames: the game's own mixer (and
// its limiter), rendered for each frame's share of time into a recording, so that what a device would
// have played can be checked sample by sample without a device or real time.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/sdl/VoiceMixer.h"

namespace hh::testing {

class MixingAudioBackend final : public AudioBackend {
  public:
    explicit MixingAudioBackend(int voices = 32, int rate = 44100) : mixer_(voices, rate) {}

    [[nodiscard]] bool silent() const override { return false; }
    [[nodiscard]] int voiceCount() const override { return mixer_.voiceCount(); }
    int Start(const AudioClip& clip, const VoiceStart& start) override {
        if (clip.samples.empty() || clip.frequency != mixer_.rate()) return -1;
        ++starts_;
        return mixer_.Start(clip.samples, start);
    }
    void Stop(int voice) override { mixer_.Stop(voice); }
    void SetVolume(int voice, float volume) override { mixer_.SetVolume(voice, volume); }
    [[nodiscard]] bool IsPlaying(int voice) const override { return mixer_.IsPlaying(voice); }
    void Advance(float seconds) override {
        due_ += static_cast<double>(seconds) * mixer_.rate();
        const auto frames = static_cast<size_t>(std::floor(due_));
        due_ -= static_cast<double>(frames);
        stereo_.resize(2 * frames);
        mixer_.Render(stereo_.data(), frames);
        for (size_t i = 0; i < frames; ++i) left_.push_back(stereo_[2 * i]);
    }

    // The left channel of everything rendered (the right is the same).
    [[nodiscard]] const std::vector<int16_t>& recording() const { return left_; }
    [[nodiscard]] int starts() const { return starts_; }

  private:
    VoiceMixer mixer_;
    double due_ = 0.0;
    std::vector<int16_t> stereo_;
    std::vector<int16_t> left_;
    int starts_ = 0;
};

}  // namespace hh::testing
