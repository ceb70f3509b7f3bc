#pragma once
// The engine's audio frame system: plays AudioSources on a backend (the sound device, or the silent
// backend when a run is headless or no device opens).
//
// Sources start and stop their sounds through the system at once; after the frame's updates the
// system hands volume and mute changes to the voices and marks the sources whose sound has ended as
// no longer playing. Audio counts real time: a time scale of 0 does not hold it.
//
// The master mute (the player's sound setting) silences every source at once: sounds keep playing,
// unheard, exactly as with a source's own `mute`, so nothing that waits for a sound to end changes.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/frame/FrameSystem.h"
#include "platform/scene/Object.h"

namespace hh {

class AudioSource;
class FrameHost;

struct AudioSettings {
    bool silent = false;  // use the silent backend without trying a device
    int frequency = 44100;
    int chunkSize = 1024;
    int voices = 32;
};

class AudioSystem final : public FrameSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Adds the system to an engine that has none. Unless `silent` is asked for, it opens the sound
    // device; when none opens, one line on stderr says so and the game runs silent.
    static AudioSystem& Install(FrameHost& engine, const AudioSettings& settings = {});
    // The system of the current engine, or null.
    [[nodiscard]] static AudioSystem* Current();

    [[nodiscard]] bool silent() const { return backend_->silent(); }
    [[nodiscard]] AudioBackend& backend() { return *backend_; }
    // Sources whose sound is under way.
    [[nodiscard]] int playingCount() const;

    // Silences every source, the sounds under way at once; unmuting gives them their volumes back.
    void SetMuted(bool muted);
    [[nodiscard]] bool muted() const { return muted_; }

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Render; }
    void RunFrame(Scene& scene, float deltaTime) override;

  private:
    friend class AudioSource;
    // Starts the source's clip; when it cannot be played the source stops at once.
    void Start(AudioSource& source);
    void Stop(AudioSource& source);
    void Detach(int voice);
    // What a voice playing `source` is heard at.
    [[nodiscard]] float HeardVolume(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> owners_;  // by voice: the source whose sound it plays
    bool muted_ = false;
};

}  // namespace hh
