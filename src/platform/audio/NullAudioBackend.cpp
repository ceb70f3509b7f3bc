/*
 * Times voices without making sound: Start claims a slot with the clip's duration, Advance counts
 * it down, and IsPlaying reports the flag that Advance or Stop clears.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cassert>

namespace hh {

NullAudioBackend::NullAudioBackend(int voices) : voices_(static_cast<size_t>(std::max(1, voices))) {}

int NullAudioBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; });
    if (it == voices_.end()) {
        it = voices_.end();
        for (auto v = voices_.begin(); v != voices_.end(); ++v) {
            // With every slot busy the earliest start gives way, the lower index on a tie. Kept
            // voices are passed over; if all are kept, the start fails with -1.
            if (!v->kept && (it == voices_.end() || v->startedAt < it->startedAt)) it = v;
        }
        if (it == voices_.end()) return -1;
    }
    *it = Voice{true, start.loop, start.kept, clip.duration(), now_};
    return static_cast<int>(it - voices_.begin());
}

void NullAudioBackend::Stop(int voice) {
    assert(voice >= 0 && voice < voiceCount());
    voices_[static_cast<size_t>(voice)].playing = false;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    assert(voice >= 0 && voice < voiceCount());
    return voices_[static_cast<size_t>(voice)].playing;
}

void NullAudioBackend::Advance(float seconds) {
    now_ += static_cast<double>(seconds);
    for (Voice& v : voices_) {
        // Looping voices never run down, so they last until Stop or until a newer sound takes the
        // slot.
        if (!v.playing || v.loop) continue;
        v.left -= seconds;
        if (v.left <= 0.0f) v.playing = false;
    }
}

}  // namespace hh
