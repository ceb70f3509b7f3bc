#pragma once
// The shop's UI helpers. For now only the one sprite setter every button of the menus goes through.

namespace hh {

class Image;
struct Sprite;

class ShopUIManager {
  public:
    // Shows `s` on `btn` and sizes the image to the sprite's native size. A missing image is left
    // alone; a missing sprite clears the picture and keeps the size.
    static void AdjustSprite(Image* btn, const Sprite* s);
};

}  // namespace hh
