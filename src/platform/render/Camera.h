#pragma once
// A perspective camera looking along its object's forward (+z) axis. The renderer draws with the
// highest-depth active camera; lower ones are ignored.

#include <glm/glm.hpp>
#include <optional>

#include "platform/scene/Component.h"

namespace hh {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    int depth = 0;
    glm::vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};
    // Where the fog begins and where only fog is seen (depths along the view); none: the renderer's.
    // Ending it short of the far clip keeps the world's edge out of sight.
    std::optional<glm::vec2> fogRange;
};

}  // namespace hh
