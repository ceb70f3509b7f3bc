#pragma once
// A gentle, endless pulse of this object's scale, for hints that must catch the eye: on every
// activation the object grows from its resting scale by `pulseScale` and back, again and again. The
// pulse runs in real time, because hints are shown while the game is frozen (time scale 0).
// Deactivation stops it and puts the resting scale back, so the next activation starts afresh.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace hh {

class PulseOnEnable : public Component {
  public:
    float pulseScale = 1.12f;  // the largest scale, as a multiple of the resting scale
    float halfPeriod = 0.5f;   // real seconds from rest to the largest scale
    Ease ease = Ease::InOutSine;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 restingScale_{1.0f};
};

}  // namespace hh
