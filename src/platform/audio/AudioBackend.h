#pragma once
// Where sounds go: a sound device, or nowhere. The AudioSystem drives one backend; a backend knows
// voices (numbered from 0 to voiceCount() - 1), not the sources that play on them.

#include "platform/audio/AudioClip.h"

namespace hh {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // True when nothing can be heard (no device).
    [[nodiscard]] virtual bool silent() const = 0;
    [[nodiscard]] virtual int voiceCount() const = 0;
    // Starts `clip` on a free voice, or on the one that has played longest when all are busy; returns
    // the voice, or -1 when the clip cannot be played. `volume` is 0 to 1.
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    // Real time passing, once a frame; a device keeps its own time.
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace hh
