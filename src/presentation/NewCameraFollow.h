#pragma once
// Follows a target's x and y, keeping this object's own z, closing the fraction frame time ×
// `lerpSpeed` of the gap each frame.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class NewCameraFollow : public Component {
  public:
    Ref<Transform> ourPlayer;
    float lerpSpeed = 0.0f;
    glm::vec3 playerPos{0.0f};  // the target's position read this frame

    void LateUpdate() override;
};

}  // namespace hh
