#pragma once
// The scene's directional light (sun): shines along its object's forward axis.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace hh {

class Light : public Component {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;
};

}  // namespace hh
