#pragma once
// Grows several objects one after another: each is set to `ScaleStart` and scaled to `ScaleEnd` over
// `speed` seconds, element i starting `initialDelay` + i × `DelayFactor` seconds after the call.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace hh {

class AssignMultipleScaleOnStart : public Component {
  public:
    glm::vec3 ScaleStart{0.0f};
    glm::vec3 ScaleEnd{1.0f};
    std::vector<Ref<Transform>> ObjToScale;
    float speed = 0.0f;
    bool OnEnableBool = false;
    float DelayFactor = 0.0f;
    float initialDelay = 0.0f;
    Ease SpeedType = Ease::Linear;

    void AssignScales();
    // Pauses every element's tweens.
    void DisableAll();

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace hh
