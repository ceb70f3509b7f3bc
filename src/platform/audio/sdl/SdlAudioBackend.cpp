#include "platform/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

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

// The clip's samples at `rate`: a copy, resampled linearly when the clip was made at another rate.
std::vector<int16_t> AtRate(const AudioClip& clip, int rate) {
    if (clip.frequency == rate) return clip.samples;
    const double step = static_cast<double>(clip.frequency) / static_cast<double>(rate);
    const auto count = static_cast<size_t>(static_cast<double>(clip.samples.size()) / step);
    std::vector<int16_t> out(count);
    const size_t last = clip.samples.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto a = std::min(static_cast<size_t>(at), last);
        const size_t b = std::min(a + 1, last);
        const double t = at - static_cast<double>(a);
        out[i] = static_cast<int16_t>(
            std::lround((1.0 - t) * clip.samples[a] + t * static_cast<double>(clip.samples[b])));
    }
    return out;
}

// Holds the device lock for a scope.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioSettings& settings, std::string& error) {
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, settings));
    SDL_AudioSpec want{};
    want.freq = backend->mixer_.rate();
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels());
    want.samples = static_cast<Uint16>(std::clamp(settings.chunkSize, 64, 8192));
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the mixer's format to the hardware's when they differ.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(uint32_t device, const SdlAudioSettings& settings)
    : device_(device), mixer_(settings.voices, settings.frequency) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const auto frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * channels());
    backend->mixer_.Render(reinterpret_cast<int16_t*>(stream), frames);
}

int SdlAudioBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    if (clip.samples.empty() || clip.frequency <= 0) return -1;
    std::vector<int16_t> samples = AtRate(clip, mixer_.rate());
    const DeviceLock lock(device_);
    return mixer_.Start(std::move(samples), start);
}

void SdlAudioBackend::Stop(int voice) {
    assert(voice >= 0 && voice < voiceCount());
    const DeviceLock lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    assert(voice >= 0 && voice < voiceCount());
    const DeviceLock lock(device_);
    mixer_.SetVolume(voice, volume);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    assert(voice >= 0 && voice < voiceCount());
    const DeviceLock lock(device_);
    return mixer_.IsPlaying(voice);
}

}  // namespace hh
