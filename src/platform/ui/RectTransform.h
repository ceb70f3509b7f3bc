#pragma once
// A Transform for UI: a rectangle placed by anchors (fractions of the parent rectangle), a pivot, an
// anchored position (pivot offset from the anchor reference point, in canvas units) and a size delta.

#include <glm/glm.hpp>

#include "platform/scene/Transform.h"

namespace hh {

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace hh
