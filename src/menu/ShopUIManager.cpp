#include "menu/ShopUIManager.h"

#include "platform/ui/Graphic.h"

namespace hh {

void ShopUIManager::AdjustSprite(Image* btn, const Sprite* s) {
    if (btn == nullptr) return;
    btn->sprite = s;
    btn->SetNativeSize();
}

}  // namespace hh
