#pragma once
// The game's sounds, synthesised at start-up: one clip per sound cue (several for coin pickups), kept
// as named assets ("Clip.JumpSound", "Clip.CoinsCollectSounds0" ...) and wired into the
// SoundDataAsset.

namespace hh {

class Assets;

// Number of coin pickup clips: the steps of the rising chime.
inline constexpr int kCoinSoundVariants = 8;

void CreateGameSounds(Assets& assets);

}  // namespace hh
