#pragma once
// An audio backend for tests that keeps time like the silent one and remembers what it was asked:
// every sound started (its clip and the volume it started at) and the volume each voice is at now.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Scene.h"

namespace hh::testing {

class RecordingAudioBackend final : public AudioBackend {
  public:
    struct Started {
        std::string clip;
        float volume = 0.0f;
        int voice = -1;
        bool loop = false;
        bool kept = false;
    };

    explicit RecordingAudioBackend(int voices = 8) : timing_(voices), volumes_(static_cast<size_t>(voices)) {}

    [[nodiscard]] bool silent() const override { return true; }
    [[nodiscard]] int voiceCount() const override { return timing_.voiceCount(); }
    int Start(const AudioClip& clip, const VoiceStart& start) override {
        const int voice = timing_.Start(clip, start);
        started_.push_back({clip.name, start.volume, voice, start.loop, start.kept});
        if (voice >= 0) volumes_[static_cast<size_t>(voice)] = start.volume;
        return voice;
    }
    void Stop(int voice) override { timing_.Stop(voice); }
    void SetVolume(int voice, float volume) override { volumes_[static_cast<size_t>(voice)] = volume; }
    [[nodiscard]] bool IsPlaying(int voice) const override { return timing_.IsPlaying(voice); }
    void Advance(float seconds) override { timing_.Advance(seconds); }

    [[nodiscard]] const std::vector<Started>& started() const { return started_; }
    [[nodiscard]] float volume(int voice) const { return volumes_[static_cast<size_t>(voice)]; }

  private:
    NullAudioBackend timing_;
    std::vector<float> volumes_;
    std::vector<Started> started_;
};

// An engine whose audio system plays on a recording backend, with an empty scene active.
struct RecordedAudioEngine {
    explicit RecordedAudioEngine(int voices) {
        auto owned = std::make_unique<RecordingAudioBackend>(voices);
        device = owned.get();
        audio = &engine.AddSystem<AudioSystem>(std::move(owned));
        scene = &engine.scenes.CreateEmptyActive("T");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    Engine engine;
    RecordingAudioBackend* device = nullptr;
    AudioSystem* audio = nullptr;
    Scene* scene = nullptr;
};

}  // namespace hh::testing
