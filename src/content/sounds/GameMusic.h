#pragma once
// The two music loops, synthesised like the sound cues: a calm one for the menu and a driving one for
// the run. Each is a few bars long and loops without a seam (notes that ring past its end carry on at
// its start). They are mixed to a low peak, to sit under the cues.

#include <string>

#include "platform/audio/AudioClip.h"

namespace hh {

// With `render` false the clips are only named and timed, as the cues of a silent run are.
[[nodiscard]] AudioClip MakeMenuMusic(bool render = true);
[[nodiscard]] AudioClip MakeRunMusic(bool render = true);

// The menu loop's two layers, each mixed to its own peak; the loop is their sum.
[[nodiscard]] AudioClip MakeMenuPad(bool render);
[[nodiscard]] AudioClip MakeMenuLine(bool render);
// Sample by sample (the longer clip's length; a clip without samples adds nothing).
[[nodiscard]] AudioClip AddClips(std::string name, const AudioClip& a, const AudioClip& b);

}  // namespace hh
