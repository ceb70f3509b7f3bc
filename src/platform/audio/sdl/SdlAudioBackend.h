#pragma once
// The sound device through SDL's own audio device: one callback, fed by the game's VoiceMixer, in
// 16-bit stereo at the mixer's rate (SDL converts to whatever the hardware wants).
//
// Every call from the game takes the device lock around the mixer, so the callback never sees a voice
// half changed; a clip's samples are copied (and brought to the mixer's rate) before the lock is taken.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/sdl/VoiceMixer.h"

namespace hh {

struct SdlAudioSettings {
    int frequency = 44100;
    int chunkSize = 1024;  // frames per callback: the latency, about 23 ms at 44.1 kHz
    int voices = 32;       // sounds that can play at once
};

class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver). On failure returns null and
    // describes the cause in `error`; the audio library says nothing on stderr.
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioSettings& settings,
                                                               std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    [[nodiscard]] bool silent() const override { return false; }
    [[nodiscard]] int voiceCount() const override { return mixer_.voiceCount(); }
    int Start(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;

    // The format the game's mixer writes: always stereo, at the asked-for rate.
    [[nodiscard]] int frequency() const { return mixer_.rate(); }
    [[nodiscard]] static constexpr int channels() { return 2; }

  private:
    SdlAudioBackend(uint32_t device, const SdlAudioSettings& settings);
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_;
    VoiceMixer mixer_;
};

}  // namespace hh
