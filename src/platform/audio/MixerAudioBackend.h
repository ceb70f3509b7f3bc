#pragma once
// The sound device through SDL_mixer: one mixer channel per voice.
//
// Each start converts the clip's mono samples to the device's format into a buffer of its own, which
// the voice keeps until the next sound starts on it. Clips are short, so the conversion costs little,
// and no cache can outlive a clip or the device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hh {

struct MixerSettings {
    int frequency = 44100;
    int chunkSize = 1024;  // samples per mixing buffer: the latency, about 23 ms at 44.1 kHz
    int voices = 32;       // sounds that can play at once
};

class MixerAudioBackend final : public AudioBackend {
  public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver). On failure returns null and
    // describes the cause in `error`; the audio library says nothing on stderr.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open(const MixerSettings& settings,
                                                                 std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    [[nodiscard]] bool silent() const override { return false; }
    [[nodiscard]] int voiceCount() const override { return static_cast<int>(voices_.size()); }
    int Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;

    // The device's actual format, as opened.
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] int channels() const { return channels_; }

  private:
    MixerAudioBackend() = default;

    struct Voice {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> pcm;  // the chunk's samples, in the device format
    };
    void Release(Voice& voice);

    std::vector<Voice> voices_;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
};

}  // namespace hh
