#pragma once
// The pictures of the shop's accessories: one per accessory model, drawn in that model's colours and
// named after it, so that the model name of an item finds its picture.

#include "content/art/SpriteId.h"

namespace hh {

class SpritePainter;

// Paints the accessory sprite `id` (SpriteId::Cap to SpriteId::Champion); other ids paint nothing.
void PaintAccessorySprite(SpriteId id, SpritePainter& p);

}  // namespace hh
