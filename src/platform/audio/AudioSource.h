#pragma once
// A component that plays one clip at a time.
//
// This holds the playback state game code sets and reads (clip, volume, mute, loop, playing); the
// mixer that turns it into sound reads the same state.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0 to 1
    bool mute = false;
    bool loop = false;

    // Starts `clip` from its beginning, cutting off whatever played before. Without a clip, stops.
    void Play();
    void Stop() { playing_ = false; }

    [[nodiscard]] bool isPlaying() const { return playing_; }
    // How many times playback has started; a restart of the same clip shows here.
    [[nodiscard]] uint64_t playCount() const { return playCount_; }

  private:
    bool playing_ = false;
    uint64_t playCount_ = 0;
};

}  // namespace hh
