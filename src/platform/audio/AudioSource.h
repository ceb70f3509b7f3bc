#pragma once
// A component that plays one clip at a time.
//
// Game code sets and reads the playback state (clip, volume, mute, loop, playing); when the engine has
// an AudioSystem, playing makes the sound heard and `isPlaying` turns false once a clip that does not
// loop has ended. Without one, a source only keeps its state. Disabling or destroying a source stops
// its sound. Volume and mute changes reach a sound under way at the end of the frame.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0 to 1
    bool mute = false;    // keeps playing, unheard
    bool loop = false;    // read when playback starts

    // Starts `clip` from its beginning, cutting off whatever played before. Without a clip, stops.
    void Play();
    void Stop();

    [[nodiscard]] bool isPlaying() const { return playing_; }
    // How many times playback has started; a restart of the same clip shows here.
    [[nodiscard]] uint64_t playCount() const { return playCount_; }

    void OnDisable() override { Stop(); }

  private:
    friend class AudioSystem;
    bool playing_ = false;
    uint64_t playCount_ = 0;
    int voice_ = -1;  // the audio system's voice while one plays this source's sound
};

}  // namespace hh
