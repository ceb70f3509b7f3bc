#pragma once
// A burst of gold drawn in the UI, where a 3D burst would be hidden behind an opaque window: its child
// images fly out from its centre in a ring, each its own way, and fade, in real time. They are hidden
// between bursts.

#include "platform/scene/Component.h"

namespace hh {

class UiBurst : public Component {
  public:
    float radius = 260.0f;  // canvas units the pieces fly
    float seconds = 0.6f;   // real time

    void Burst();
    [[nodiscard]] int bursts() const { return bursts_; }

    void Awake() override;

  private:
    int bursts_ = 0;
};

}  // namespace hh
