#pragma once
// Pointer input for the UI: mouse and touch presses as fingers, each with its own id.
//
// A press goes to the topmost raycast Graphic under the pointer (UiLayout::HitTest), then up the
// hierarchy to the nearest active Button, which takes it (a Graphic with no Button above it swallows the
// press, as a panel covers what lies behind it). The pointer keeps holding that button until it lets
// go: over the same button that is a click, elsewhere only a release.

#include <cstdint>
#include <glm/glm.hpp>
#include <map>

#include "platform/scene/Object.h"
#include "platform/ui/UiLayout.h"

namespace hh {

class Button;
class Graphic;
class Scene;

class EventSystem {
  public:
    glm::vec2 screenSize{540.0f, 960.0f};  // pixels; pointer positions are in the same pixels

    void PointerDown(const Scene& scene, int64_t pointerId, glm::vec2 position);
    void PointerUp(const Scene& scene, int64_t pointerId, glm::vec2 position);
    // Ends every press without a click (focus lost, scene changed).
    void CancelAll();

    // The Button a press on `graphic` goes to: the nearest one on it or above it, or null.
    [[nodiscard]] static Button* HandlerOf(const Graphic& graphic);
    [[nodiscard]] Button* HeldBy(int64_t pointerId) const;
    // Pointers down on a button now.
    [[nodiscard]] size_t heldCount() const { return held_.size(); }
    // The layout of the last pointer event.
    [[nodiscard]] const UiLayout& layout() const { return layout_; }

  private:
    UiLayout layout_;
    std::map<int64_t, Ref<Button>> held_;
};

}  // namespace hh
