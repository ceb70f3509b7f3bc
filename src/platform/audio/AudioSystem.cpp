#include "platform/audio/AudioSystem.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/frame/FrameHost.h"

namespace hh {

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
}

float AudioSystem::HeardVolume(const AudioSource& source) const {
    return muted_ || source.mute ? 0.0f : source.volume;
}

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
    Stop(source);
    const int voice = backend_->Start(*source.clip, HeardVolume(source), source.loop);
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
    if (owners_[static_cast<size_t>(voice)].get() != &source) {
        source.voice_ = -1;
        return;
    }
    backend_->Stop(voice);
    Detach(voice);
}

void AudioSystem::RunFrame(Scene& /*scene*/, float deltaTime) {
    backend_->Advance(deltaTime);
    for (int voice = 0; voice < static_cast<int>(owners_.size()); ++voice) {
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
