#pragma once
// Shows the average frame rate since the start, as "<frames per second> FPS" (whole frames, rounded
// down); "0 FPS" before any time has passed.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace hh {

class FPSDisplay : public Component {
  public:
    int32_t avgFrameRate = 0;
    Ref<Text> display_Text;

    void Update() override;
};

}  // namespace hh
