/*
 * Tracks playback state and passes sounds to the current AudioSystem, if any.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

namespace hh {

void AudioSource::Play() {
    if (clip == nullptr) {
        Stop();
        return;
    }
    ++playCount_;
    // Set before Start, which clears it again when the clip cannot be played.
    playing_ = true;
    if (AudioSystem* audio = AudioSystem::Current()) audio->Start(*this);
}

void AudioSource::Stop() {
    if (voice_ >= 0) {
        if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(*this);
    }
    voice_ = -1;
    playing_ = false;
}

}  // namespace hh
