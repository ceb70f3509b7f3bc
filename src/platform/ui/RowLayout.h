#pragma once
// Lays the active children of its RectTransform side by side, centred in it, `spacing` canvas units
// apart, each at its own width: a child switched off leaves no gap, the others close up. It runs in
// LateUpdate, after game logic has shown and hidden what it wants for the frame.

#include "platform/scene/Component.h"

namespace hh {

class RowLayout : public Component {
  public:
    float spacing = 20.0f;

    // Places the children now (also called by LateUpdate).
    void Arrange();
    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace hh
