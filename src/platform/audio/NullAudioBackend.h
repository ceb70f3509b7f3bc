#pragma once
// The silent backend of headless runs and of machines without a sound device: every voice "plays"
// for its clip's duration, counted in the real time the frames report, and makes no sound.

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace hh {

class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int voices = 32);

    [[nodiscard]] bool silent() const override { return true; }
    [[nodiscard]] int voiceCount() const override { return static_cast<int>(voices_.size()); }
    int Start(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(int voice) override;
    void SetVolume(int /*voice*/, float /*volume*/) override {}
    [[nodiscard]] bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

  private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        bool kept = false;
        float left = 0.0f;       // seconds until it ends
        double startedAt = 0.0;  // for choosing the oldest voice
    };
    std::vector<Voice> voices_;
    double now_ = 0.0;
};

}  // namespace hh
