/*
 * Both coin overloads choose a clip, then join the path of the other cues: Play handles the
 * source, PlaySound loads and starts the clip.
 */
#include "core/SoundDataAsset.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/device/Random.h"

namespace hh {

void SoundDataAsset::Play(const AudioClip* clip, AudioSource* AS) {
    if (AS == nullptr) return;
    // Set before PlaySound's checks, so the volume changes even when nothing plays.
    AS->volume = 1.0f;
    PlaySound(clip, *AS);
}

void SoundDataAsset::PlaySound(const AudioClip* clip, AudioSource& source) {
    if (clip == nullptr || source.mute) return;
    source.clip = clip;
    source.loop = false;
    source.Play();
}

void SoundDataAsset::PlayCoinCollectSound(AudioSource* AS) const {
    if (AS == nullptr) return;
    const AudioClip* clip = nullptr;
    if (!CoinsCollectSounds.empty()) {
        clip = CoinsCollectSounds[static_cast<size_t>(
            Random::Shared().Range(0, static_cast<int>(CoinsCollectSounds.size())))];
    }
    Play(clip, AS);
}

void SoundDataAsset::PlayCoinCollectSound(AudioSource* AS, int step) const {
    if (AS == nullptr) return;
    const AudioClip* clip = nullptr;
    if (!CoinsCollectSounds.empty()) {
        const size_t last = CoinsCollectSounds.size() - 1;
        // Negative steps become 0 before the cast, which would turn -1 into a huge index; with
        // five clips, step 9 picks index 4.
        clip = CoinsCollectSounds[std::min(static_cast<size_t>(std::max(step, 0)), last)];
    }
    Play(clip, AS);
}

}  // namespace hh
