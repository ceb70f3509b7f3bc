#pragma once
// The game's sound cues, one clip each (several for coin pickups). Every play operation takes the
// audio source to play on: it sets the source's volume to 1 and plays the cue from the start,
// replacing whatever the source played before. A muted source, or a cue without a clip, plays nothing.
//
// Besides the cues of every build, three run cues give feedback: the thud of a hurdle hit, the groan of
// an overload and the heartbeat at the point of no return. The coin clips are a rising scale, so that
// a run of pickups can climb it.

#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hh {

class AudioSource;

class SoundDataAsset {
  public:
    const AudioClip* levelWinSound = nullptr;
    const AudioClip* levelFailSound = nullptr;
    const AudioClip* JumpSound = nullptr;
    const AudioClip* HurdleBreak = nullptr;
    std::vector<const AudioClip*> CoinsCollectSounds;
    const AudioClip* BottleDropSound = nullptr;
    const AudioClip* DrinkingWaterSound = nullptr;
    const AudioClip* UpgradeSound = nullptr;
    const AudioClip* ClickSound = nullptr;
    const AudioClip* BuySound = nullptr;
    const AudioClip* SellSound = nullptr;
    const AudioClip* BoostSound = nullptr;
    const AudioClip* HurdleHitSound = nullptr;
    const AudioClip* OverloadSound = nullptr;
    const AudioClip* HeartbeatSound = nullptr;
    const AudioClip* RefuseSound = nullptr;      // a press the wallet cannot cover
    const AudioClip* PanelSound = nullptr;       // a panel, pop-up or dialogue coming in
    const AudioClip* PanelCloseSound = nullptr;  // and going
    // Music loops, played by the audio system's music player rather than a source. They are made on
    // first use: PrepareMusic gives a loop its samples before it plays (when anyone will hear it).
    const AudioClip* MenuMusic = nullptr;
    const AudioClip* RunMusic = nullptr;
    std::function<void(const AudioClip&)> makeMusic;  // set by whoever made the clips

    void PlayLevelWinSound(AudioSource* AS) const { Play(levelWinSound, AS); }
    void PlayLevelFailSound(AudioSource* AS) const { Play(levelFailSound, AS); }
    void PlayJumpSound(AudioSource* AS) const { Play(JumpSound, AS); }
    void PlayHurdleBreakSound(AudioSource* AS) const { Play(HurdleBreak, AS); }
    // A clip drawn at random from CoinsCollectSounds, so consecutive pickups vary.
    void PlayCoinCollectSound(AudioSource* AS) const;
    // The `step`-th clip of CoinsCollectSounds (from 0), the last one for any step beyond it.
    void PlayCoinCollectSound(AudioSource* AS, int step) const;
    void PlayBottleDropSound(AudioSource* AS) const { Play(BottleDropSound, AS); }
    void PlayDrinkingWaterSound(AudioSource* AS) const { Play(DrinkingWaterSound, AS); }
    void PlayUpgradeSound(AudioSource* AS) const { Play(UpgradeSound, AS); }
    void PlayClickSound(AudioSource* AS) const { Play(ClickSound, AS); }
    void PlayBuySound(AudioSource* AS) const { Play(BuySound, AS); }
    void PlaySellSound(AudioSource* AS) const { Play(SellSound, AS); }
    void PlayBoostSound(AudioSource* AS) const { Play(BoostSound, AS); }
    void PlayHurdleHitSound(AudioSource* AS) const { Play(HurdleHitSound, AS); }
    void PlayOverloadSound(AudioSource* AS) const { Play(OverloadSound, AS); }
    void PlayHeartbeatSound(AudioSource* AS) const { Play(HeartbeatSound, AS); }
    void PlayRefuseSound(AudioSource* AS) const { Play(RefuseSound, AS); }
    void PlayPanelSound(AudioSource* AS) const { Play(PanelSound, AS); }
    void PlayPanelCloseSound(AudioSource* AS) const { Play(PanelCloseSound, AS); }
    void PrepareMusic(const AudioClip* track) const {
        if (track != nullptr && makeMusic) makeMusic(*track);
    }

  private:
    static void Play(const AudioClip* clip, AudioSource* AS);
    static void PlaySound(const AudioClip* clip, AudioSource& source);
};

}  // namespace hh
