/*
 * Start, Stop and SetVolume set a voice's state and target volume; Render later moves each voice's
 * gain toward that target while adding its samples to one mono float buffer. A voice goes from
 * Free to Playing in Start, to Stopping in Stop, and back to Free in MixVoice, when its clip runs
 * out or its fade reaches zero. The limiter then works on the sum, and each result is written to
 * both channels. Nothing here locks, so a caller that renders on another thread must serialise
 * these calls.
 */
#include "platform/audio/sdl/VoiceMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hh {

// Both arguments are raised to at least 1, so there is a voice to pick and no division by zero. At
// 44100 Hz the step is 1/220.5, about 0.0045 per sample.
VoiceMixer::VoiceMixer(int voices, int rate)
    : voices_(static_cast<size_t>(std::max(1, voices))),
      limiter_(std::max(1, rate)),
      rate_(std::max(1, rate)),
      glideStep_(1.0f / (kGlideSeconds * static_cast<float>(std::max(1, rate)))) {
    // Render allocates nothing for calls of up to 4096 frames.
    mix_.reserve(4096);
}

int VoiceMixer::Start(std::vector<int16_t> samples, const VoiceStart& start) {
    if (samples.empty()) return -1;
    // A free voice, else one fading out after a stop, else the one that has played longest.
    auto pick =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state == State::Free; });
    if (pick == voices_.end()) {
        pick = std::find_if(voices_.begin(), voices_.end(),
                            [](const Voice& v) { return v.state == State::Stopping; });
    }
    if (pick == voices_.end()) {
        for (auto v = voices_.begin(); v != voices_.end(); ++v) {
            if (!v->kept && (pick == voices_.end() || v->started < pick->started)) pick = v;
        }
        if (pick == voices_.end()) return -1;
    }
    const float level = std::clamp(start.volume, 0.0f, 1.0f);
    Voice& voice = *pick;
    voice.samples = std::move(samples);
    voice.position = 0;
    voice.volume = level;
    voice.gain = level;
    voice.loop = start.loop;
    voice.kept = start.kept;
    voice.state = State::Playing;
    voice.started = ++starts_;
    return static_cast<int>(pick - voices_.begin());
}

void VoiceMixer::Stop(int voice) {
    assert(voice >= 0 && voice < voiceCount());
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (v.state != State::Playing) return;
    v.state = State::Stopping;
    v.volume = 0.0f;
}

void VoiceMixer::SetVolume(int voice, float volume) {
    assert(voice >= 0 && voice < voiceCount());
    Voice& v = voices_[static_cast<size_t>(voice)];
    // Ignored while stopping: a new target above zero would keep the fade from ending.
    if (v.state == State::Playing) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool VoiceMixer::IsPlaying(int voice) const {
    assert(voice >= 0 && voice < voiceCount());
    return voices_[static_cast<size_t>(voice)].state == State::Playing;
}

void VoiceMixer::MixVoice(Voice& v, float* mix, size_t frames) const {
    constexpr float kScale = 1.0f / 32768.0f;
    const size_t length = v.samples.size();
    const int16_t* samples = v.samples.data();
    size_t i = 0;
    while (i < frames) {
        if (v.position >= length) {
            if (!v.loop) {
                v.state = State::Free;
                break;
            }
            v.position = 0;
        }
        // A run stops at the clip's end or the buffer's, whichever is nearer: a looping clip of
        // 300 samples fills 1024 frames in runs of 300, 300, 300 and 124.
        const size_t run = std::min(frames - i, length - v.position);
        // Exact comparison works here because min and max below land the gain on the target
        // itself.
        if (v.gain == v.volume) {
            const float gain = v.gain * kScale;
            for (size_t k = 0; k < run; ++k) mix[i + k] += static_cast<float>(samples[v.position + k]) * gain;
        } else {
            for (size_t k = 0; k < run; ++k) {
                if (v.gain < v.volume) {
                    v.gain = std::min(v.volume, v.gain + glideStep_);
                } else if (v.gain > v.volume) {
                    v.gain = std::max(v.volume, v.gain - glideStep_);
                }
                mix[i + k] += static_cast<float>(samples[v.position + k]) * v.gain * kScale;
            }
        }
        v.position += run;
        i += run;
        if (v.state == State::Stopping && v.gain <= 0.0f) {
            v.state = State::Free;
            break;
        }
    }
}

void VoiceMixer::Render(int16_t* out, size_t frames) {
    mix_.assign(frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.state != State::Free) MixVoice(v, mix_.data(), frames);
    }
    limiter_.Process(mix_.data(), frames);
    for (size_t i = 0; i < frames; ++i) {
        const float s = std::clamp(mix_[i], -1.0f, 1.0f);  // the limiter keeps within; this is a guard
        // Scaled by 32767 because 1.0 times 32768 would not fit in int16_t.
        const auto sample = static_cast<int16_t>(std::lround(s * 32767.0f));
        out[2 * i] = sample;
        out[2 * i + 1] = sample;
    }
}

}  // namespace hh
