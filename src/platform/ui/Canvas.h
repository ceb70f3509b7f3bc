#pragma once
// The root of a UI tree: everything under the canvas object is laid out in the canvas rectangle (the
// screen, in canvas units) and drawn over the 3D picture. Canvases are drawn in `sortingOrder`, then in
// creation order; a canvas below another canvas is part of the outer one.
//
// A camera-space canvas sits `planeDistance` in front of `worldCamera`; it covers exactly the camera's
// view, so it is drawn like an overlay of the screen's size, over the 3D picture.

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace hh {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;       // camera space only
    float planeDistance = 100.0f;  // camera space only
    int sortingOrder = 0;
};

}  // namespace hh
