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
//
// Music belongs to no scene, so it carries on through a scene load: one looping track at a time, on a
// voice no other sound can take. A change of track is a cross-fade over real time, equal in power (the
// old track's level falls as the cosine of the fade's progress while the new one's rises as its sine),
// so the two together sound as loud as either alone. The master mute silences music too.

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

    // Cross-fades to `track` at `volume` (0 to 1) over `fade` seconds; null fades the music out. The
    // track already playing carries on, only its volume follows.
    void PlayMusic(const AudioClip* track, float volume = 1.0f, float fade = 1.0f);
    // The track asked for last (null for none), and the voice playing it (-1 while there is none).
    [[nodiscard]] const AudioClip* music() const { return music_.clip; }
    [[nodiscard]] int musicVoice() const { return music_.voice; }
    // Voices playing music: the track and those fading out.
    [[nodiscard]] int musicVoiceCount() const;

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

    struct MusicTrack {
        const AudioClip* clip = nullptr;
        int voice = -1;
        float volume = 0.0f;
        float progress = 0.0f;  // of its fade, 0 (silent) to 1 (at its volume)
        float rate = 0.0f;      // progress per second; below 0 while it fades out
    };
    [[nodiscard]] float HeardVolume(const MusicTrack& track) const;
    [[nodiscard]] bool IsMusicVoice(int voice) const;
    void RunMusic(float deltaTime);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> owners_;  // by voice: the source whose sound it plays
    bool muted_ = false;
    MusicTrack music_;                   // the track asked for
    std::vector<MusicTrack> fadingOut_;  // tracks on their way out
};

}  // namespace hh
