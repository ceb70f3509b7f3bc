#include "platform/audio/AudioSource.h"

namespace hh {

void AudioSource::Play() {
    if (clip == nullptr) {
        playing_ = false;
        return;
    }
    playing_ = true;
    ++playCount_;
}

}  // namespace hh
