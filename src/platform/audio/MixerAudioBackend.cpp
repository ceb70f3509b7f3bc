#include "platform/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace hh {

namespace {

// ALSA writes a screenful of errors to stderr when a machine has no sound card, before SDL reports
// the failure. Its error handler is process-wide: silence it in the copy of the library SDL loads
// (the same one, as dlopen shares loaded libraries).
#ifndef __EMSCRIPTEN__
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceAlsaErrors() {
#ifndef __EMSCRIPTEN__
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&QuietAlsaError);
        }
        // Kept loaded: the handler lives in it.
        return true;
    }();
    (void)done;
#endif
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerSettings& settings,
                                                           std::string& error) {
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, 2, settings.chunkSize) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
    const int voices = Mix_AllocateChannels(std::max(1, settings.voices));
    backend->voices_.resize(static_cast<size_t>(voices));
    for (int i = 0; i < voices; ++i) Mix_Volume(i, MIX_MAX_VOLUME);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (Voice& v : voices_) Release(v);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Release(Voice& voice) {
    // Freeing a chunk first halts any channel still playing it.
    if (voice.chunk != nullptr) Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
    voice.pcm.clear();
}

int MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples.empty() || clip.frequency <= 0) return -1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.frequency, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        return -1;
    }
    const size_t bytes = clip.samples.size() * sizeof(int16_t);
    std::vector<uint8_t> pcm(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(pcm.data(), clip.samples.data(), bytes);
    cvt.buf = pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0) {
        if (SDL_ConvertAudio(&cvt) != 0) return -1;
        pcm.resize(static_cast<size_t>(cvt.len_cvt));
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
    if (chunk == nullptr) return -1;
    Mix_VolumeChunk(chunk, MixerVolume(volume));

    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Every voice is busy: the one that has played longest gives way.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, loops);
        }
    }
    if (channel < 0 || channel >= voiceCount()) {
        if (channel >= 0) Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        return -1;
    }
    Voice& voice = voices_[static_cast<size_t>(channel)];
    Release(voice);  // the sound this channel played before, which has ended
    voice.chunk = chunk;
    voice.pcm = std::move(pcm);  // moving keeps the buffer where the chunk points
    return channel;
}

void MixerAudioBackend::Stop(int voice) {
    assert(voice >= 0 && voice < voiceCount());
    Mix_HaltChannel(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    assert(voice >= 0 && voice < voiceCount());
    if (Mix_Chunk* chunk = voices_[static_cast<size_t>(voice)].chunk)
        Mix_VolumeChunk(chunk, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    assert(voice >= 0 && voice < voiceCount());
    return Mix_Playing(voice) != 0;
}

}  // namespace hh
