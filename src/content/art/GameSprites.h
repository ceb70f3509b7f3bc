#pragma once
// The game's sprites on the shared sprite sheet.

namespace hh {

// Registers the game's sprites (the list in SpriteId.h) on the shared sheet, in order, so that each
// SpriteId is its sprite's handle. Call at start-up, before a renderer paints the atlas; later calls do
// nothing.
void RegisterGameSprites();

}  // namespace hh
