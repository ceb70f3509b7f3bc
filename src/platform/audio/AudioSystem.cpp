/*
 * Shares a backend's voices between sound sources and one music track, with earlier tracks fading
 * out beside it. A source and its voice point at each other, through the source's voice index and
 * the owners_ slot of that index, and Detach clears both sides. Starts, stops and music requests
 * act on the backend at once. RunFrame then advances the backend's clock, moves the fades, frees
 * voices whose sound has ended and passes on current volumes. Music voices have no source in
 * owners_, so RunFrame has to recognise them separately.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/frame/FrameHost.h"

namespace hh {

// The slot count is read from backend_, so that member has to stay declared before owners_, and
// the backend passed in must not be null.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), owners_(static_cast<size_t>(backend_->voiceCount())) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (scenes unload after systems go) must not point at its voices.
    for (int voice = 0; voice < static_cast<int>(owners_.size()); ++voice) Detach(voice);
}

AudioSystem& AudioSystem::Install(FrameHost& engine, const AudioSettings& settings) {
    assert(engine.GetSystem<AudioSystem>() == nullptr && "the engine has an audio system already");
    std::unique_ptr<AudioBackend> backend;
    if (!settings.silent) {
        std::string error;
        backend = SdlAudioBackend::Open({settings.frequency, settings.chunkSize, settings.voices}, error);
        if (!backend)
            std::fprintf(stderr, "audio: no sound device opened (%s); playing silent\n", error.c_str());
    }
    if (!backend) backend = std::make_unique<NullAudioBackend>(settings.voices);
    return engine.AddSystem<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::Current() {
    FrameHost* engine = FrameHost::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

// Counts owned voices, so a sound that has just ended is included until RunFrame detaches it;
// music is not counted.
int AudioSystem::playingCount() const {
    int count = 0;
    for (const Ref<AudioSource>& owner : owners_) count += owner ? 1 : 0;
    return count;
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    for (int voice = 0; voice < static_cast<int>(owners_.size()); ++voice) {
        if (const AudioSource* owner = owners_[static_cast<size_t>(voice)].get())
            backend_->SetVolume(voice, HeardVolume(*owner));
    }
    if (music_.voice >= 0) backend_->SetVolume(music_.voice, HeardVolume(music_));
    for (const MusicTrack& track : fadingOut_) backend_->SetVolume(track.voice, HeardVolume(track));
}

// Progress goes through a quarter sine: volume 0.8 halfway through a fade gives 0.8 * 0.707, about
// 0.57. A track on its way out runs progress downwards, which turns the same formula into the
// cosine side of the cross-fade.
float AudioSystem::HeardVolume(const MusicTrack& track) const {
    if (muted_) return 0.0f;
    constexpr float kQuarterTurn = 1.5707963f;
    return track.volume * std::sin(kQuarterTurn * std::clamp(track.progress, 0.0f, 1.0f));
}

bool AudioSystem::IsMusicVoice(int voice) const {
    // Without this, -1 would match a track that has no voice.
    if (voice < 0) return false;
    return music_.voice == voice || std::any_of(fadingOut_.begin(), fadingOut_.end(),
                                                [voice](const MusicTrack& t) { return t.voice == voice; });
}

int AudioSystem::musicVoiceCount() const {
    return (music_.voice >= 0 ? 1 : 0) + static_cast<int>(fadingOut_.size());
}

void AudioSystem::PlayMusic(const AudioClip* track, float volume, float fade) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (track != nullptr && track == music_.clip) {
        music_.volume = volume;
        if (music_.voice >= 0) backend_->SetVolume(music_.voice, HeardVolume(music_));
        return;
    }
    const float rate = fade > 0.0f ? 1.0f / fade : 0.0f;
    if (music_.voice >= 0) {
        // The old track keeps the progress it had reached, so an interrupted fade has no jump in
        // level: at 0.4 with a 2 second fade the rate is -0.5 and it ends after 0.8 seconds. The
        // copy must come before music_ is overwritten below.
        MusicTrack& old = fadingOut_.emplace_back(music_);
        old.rate = -rate;
        if (rate == 0.0f) old.progress = 0.0f;  // no fade: it goes at the next frame
    }
    music_ = MusicTrack{track, -1, volume, rate == 0.0f ? 1.0f : 0.0f, rate};
    if (track == nullptr) return;
    const int voice = backend_->Start(*track, {HeardVolume(music_), true, true});
    if (voice < 0 || voice >= static_cast<int>(owners_.size())) return;
    Detach(voice);  // a sound that gave way to the music
    music_.voice = voice;
}

void AudioSystem::RunMusic(float deltaTime) {
    if (music_.voice >= 0) {
        music_.progress = std::min(1.0f, music_.progress + music_.rate * deltaTime);
        if (backend_->IsPlaying(music_.voice)) {
            backend_->SetVolume(music_.voice, HeardVolume(music_));
        } else {
            music_.voice = -1;  // the device could not keep it
        }
    }
    for (MusicTrack& track : fadingOut_) {
        track.progress += track.rate * deltaTime;
        if (track.progress <= 0.0f) {
            backend_->Stop(track.voice);
            track.voice = -1;
        } else {
            backend_->SetVolume(track.voice, HeardVolume(track));
        }
    }
    std::erase_if(fadingOut_, [](const MusicTrack& t) { return t.voice < 0; });
}

float AudioSystem::HeardVolume(const AudioSource& source) const {
    return muted_ || source.mute ? 0.0f : source.volume;
}

// Breaks the link without touching the backend, so a caller that wants silence must stop the voice
// itself.
void AudioSystem::Detach(int voice) {
    Ref<AudioSource>& owner = owners_[static_cast<size_t>(voice)];
    if (AudioSource* source = owner.get()) {
        source->playing_ = false;
        source->voice_ = -1;
    }
    owner = nullptr;
}

void AudioSystem::Start(AudioSource& source) {
    assert(source.clip != nullptr);
    // Gives up the source's earlier voice first, so a source never owns two.
    Stop(source);
    const int voice = backend_->Start(*source.clip, {HeardVolume(source), source.loop});
    if (voice < 0 || voice >= static_cast<int>(owners_.size())) {
        source.playing_ = false;
        return;
    }
    // A voice the backend hands out again has finished (or given way) for its previous source.
    Detach(voice);
    owners_[static_cast<size_t>(voice)] = &source;
    source.voice_ = voice;
    source.playing_ = true;
}

void AudioSystem::Stop(AudioSource& source) {
    const int voice = source.voice_;
    if (voice < 0 || voice >= static_cast<int>(owners_.size())) return;
    // The voice now belongs to another source or to none; stopping it could cut off a sound that
    // isn't this source's, so only the stale index is dropped.
    if (owners_[static_cast<size_t>(voice)].get() != &source) {
        source.voice_ = -1;
        return;
    }
    backend_->Stop(voice);
    Detach(voice);
}

void AudioSystem::RunFrame(Scene& /*scene*/, float deltaTime) {
    backend_->Advance(deltaTime);
    RunMusic(deltaTime);
    for (int voice = 0; voice < static_cast<int>(owners_.size()); ++voice) {
        // A music voice has an empty owner slot, so without this skip the branch below would stop
        // the music.
        if (IsMusicVoice(voice)) continue;
        Ref<AudioSource>& owner = owners_[static_cast<size_t>(voice)];
        if (!owner) {
            // Empty: never used, ended, or its source is gone (then its sound must stop too).
            if (backend_->IsPlaying(voice)) backend_->Stop(voice);
            continue;
        }
        if (!backend_->IsPlaying(voice)) {
            Detach(voice);
            continue;
        }
        backend_->SetVolume(voice, HeardVolume(*owner));
    }
}

}  // namespace hh
