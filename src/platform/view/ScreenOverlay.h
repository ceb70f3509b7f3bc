#pragma once

#include <glm/glm.hpp>

namespace hh {

class Renderer;

// Something the render phase paints over the whole picture, after every canvas of the UI, so that it
// stays on top whatever the scene's canvases and sorting orders are.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    // Draws this frame's overlay with `renderer` on a viewport of `viewportSize` pixels.
    virtual void DrawOverlay(Renderer& renderer, glm::vec2 viewportSize) = 0;
};

}  // namespace hh
