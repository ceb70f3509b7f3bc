#pragma once
// A Transform for UI: a rectangle placed by anchors (fractions of the parent rectangle), a pivot, an
// anchored position (pivot offset from the anchor reference point, in canvas units) and a size delta.
//
// Canvas units have y up, like the anchors: (0, 0) is the bottom-left corner of the parent, (1, 1) its
// top-right. The rectangle's size is (anchorMax - anchorMin) * parent size + sizeDelta, and its pivot
// lands at lerp(anchorMin, anchorMax, pivot) of the parent plus anchoredPosition. The inherited local
// scale scales the rectangle and its children about the pivot, and the local position's x and y move
// it by that many canvas units (tweens move and pulse UI that way); the z angle turns each graphic
// about its own centre (the layout of children is not turned).

#include <glm/glm.hpp>

#include "platform/scene/Transform.h"

namespace hh {

// An axis-aligned rectangle in canvas units, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] glm::vec2 size() const { return max - min; }
    [[nodiscard]] glm::vec2 PointAt(glm::vec2 fraction) const { return min + size() * fraction; }
};

class RectTransform : public Transform {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in the coordinates of a parent whose rectangle is `parent` (before this element's
    // own scale and local position, which the layout applies about the pivot).
    [[nodiscard]] UiRect RectIn(const UiRect& parent) const {
        const glm::vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
        const glm::vec2 pivotPoint =
            parent.PointAt(anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition;
        const glm::vec2 min = pivotPoint - size * pivot;
        return UiRect{min, min + size};
    }

    // Convenience for builders: anchors, pivot, position and size in one call.
    void Place(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 pivotValue, glm::vec2 position,
               glm::vec2 size) {
        anchorMin = anchorMinValue;
        anchorMax = anchorMaxValue;
        pivot = pivotValue;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Stretched over the whole parent rectangle, inset by `inset` canvas units on each side.
    void Stretch(float inset = 0.0f) {
        Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(-2.0f * inset));
    }
};

}  // namespace hh
