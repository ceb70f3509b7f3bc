/*
 * Picks an image's fill direction and copies its sprite's native size into sizeDelta; without a
 * sprite, FromSprite means horizontal and the size stays unchanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace hh {

ImageFillMethod Image::resolvedFillMethod() const {
    if (fillMethod != ImageFillMethod::FromSprite) return fillMethod;
    return sprite != nullptr && sprite->radialFill ? ImageFillMethod::Radial360 : ImageFillMethod::Horizontal;
}

void Image::SetNativeSize() {
    if (sprite == nullptr) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) rect->sizeDelta = sprite->nativeSize;
}

}  // namespace hh
