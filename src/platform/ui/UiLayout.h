#pragma once
// The UI of a scene as it stands this frame: every drawn Graphic of every active canvas, in draw order,
// with its rectangle in screen pixels (origin top-left, y down, like the renderer's overlay).
//
// Layout walks each canvas's tree depth-first, a parent before its children, skipping inactive objects
// and disabled graphics. Each RectTransform maps its rectangle into its parent's (RectTransform::RectIn),
// then its local scale and position apply about its pivot; a plain Transform in the tree passes its
// parent's rectangle on. Canvas units become pixels through the canvas's CanvasScaler.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace hh {

class Scene;
class Graphic;
class Canvas;
class Button;
class Transform;

struct UiElement {
    Graphic* graphic = nullptr;
    PixelRect rect;                // screen pixels
    glm::vec4 colour{1.0f};        // the graphic's colour, tinted by its button
    float rotationDegrees = 0.0f;  // clockwise on screen
    float pixelsPerUnit = 1.0f;    // screen pixels per canvas unit, scales included
    bool hittable = true;          // no canvas group above it lets the pointer through
};

class UiLayout {
  public:
    // Lays out every active canvas of `scene` on a screen of `screenSize` pixels.
    void Build(const Scene& scene, glm::vec2 screenSize);

    [[nodiscard]] const std::vector<UiElement>& elements() const { return elements_; }
    // The topmost raycast target under `point` (screen pixels), or null.
    [[nodiscard]] Graphic* HitTest(glm::vec2 point) const;

  private:
    struct Frame;  // a node's mapping from its own rectangle numbers to canvas units
    void Visit(const Transform& transform, const Frame& parent, float rotation, bool isCanvas);

    std::vector<UiElement> elements_;
    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    glm::vec2 screen_{0.0f};
    float canvasScale_ = 1.0f;
};

}  // namespace hh
