#pragma once
// Where sounds go: a sound device, or nowhere. The AudioSystem drives one backend; a backend knows
// voices (numbered from 0 to voiceCount() - 1), not the sources that play on them.

#include "platform/audio/AudioClip.h"

namespace hh {

// How a sound starts on a voice.
struct VoiceStart {
    float volume = 1.0f;  // 0 to 1
    bool loop = false;
    bool kept = false;  // never gives way to a newer sound: music, which its player stops itself
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // True when nothing can be heard (no device).
    [[nodiscard]] virtual bool silent() const = 0;
    [[nodiscard]] virtual int voiceCount() const = 0;
    // Starts `clip` on a free voice, or when all are busy on the one that has played longest of those
    // not kept; returns the voice, or -1 when the clip cannot be played (or every voice is kept).
    virtual int Start(const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    // Real time passing, once a frame; a device keeps its own time.
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace hh
