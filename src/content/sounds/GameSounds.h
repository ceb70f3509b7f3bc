#pragma once
// The game's sounds, synthesised at start-up when anyone will hear them: one clip per sound cue (several for
// coin pickups), kept as named assets ("Clip.JumpSound", "Clip.CoinsCollectSounds0" ...) and wired into the
// SoundDataAsset.

namespace hh {

class Assets;

// Number of coin pickup clips: the steps of the rising chime.
inline constexpr int kCoinSoundVariants = 8;

// With `synthesise` false the clips carry their names and lengths but no samples: a silent run
// (headless, a screenshot) times them as it would the real ones and spends nothing on making them.
void CreateGameSounds(Assets& assets, bool synthesise = true);

}  // namespace hh
