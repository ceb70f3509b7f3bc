#pragma once
// A panel that opens with a short ease rather than a cut: on every activation it grows from a little
// under its resting scale to it, in real time (panels also open
// while the game is frozen). It never holds a press back: the panel's buttons answer from the first
// frame, and once the ease is over nothing of it is left running.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace hh {

class PanelIntro : public Component {
  public:
    float duration = 0.2f;    // real seconds
    float fromScale = 0.86f;  // of the resting scale
    Ease ease = Ease::OutBack;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 restingScale_{1.0f};
};

}  // namespace hh
