#pragma once
// The game's icon artwork, one painter per sprite of the game's list.

#include "content/art/SpriteId.h"

namespace hh {

class SpritePainter;

// Paints the sprite `id` into its own canvas.
void PaintGameIcon(SpriteId id, SpritePainter& p);

}  // namespace hh
