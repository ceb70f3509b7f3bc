/*
 * Works out the pixels per canvas unit, either as a fixed factor or from the ratio of screen to
 * reference size.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace hh {

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    // Keeps zero and negative sizes away from the division and the logarithms below.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const glm::vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 1 with match 0.5 give logs 1 and 0, hence 2^0.5, about 1.41.
    const float logScale = std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match;
    return std::exp2(logScale);
}

}  // namespace hh
