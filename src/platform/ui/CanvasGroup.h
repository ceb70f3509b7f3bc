#pragma once
// Input switches for a whole UI subtree: while `interactable` is off, no button at or under this object
// takes a press (pointer or key), and while `blocksRaycasts` is off, its graphics are invisible to the
// pointer, so taps fall through to whatever lies beneath. A panel playing its closing motion turns both
// off: it is still drawn but already gone for input.

#include "platform/scene/Component.h"

namespace hh {

class Transform;

class CanvasGroup : public Component {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every active group at or above `transform` lets its buttons be pressed.
    [[nodiscard]] static bool AllowsPresses(const Transform& transform);
    // Whether every active group at or above `transform` lets the pointer hit its graphics.
    [[nodiscard]] static bool AllowsRaycasts(const Transform& transform);
};

}  // namespace hh
