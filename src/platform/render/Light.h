#pragma once
// A directional light: shines along its object's forward axis. The scene's sun is its first active
// light that is not a fill; a fill light (the first active one) adds soft light without shadows, so
// that what faces away from the sun is not left to the ambient alone.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace hh {

class Light : public Component {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;  // the sun's; a fill light casts none
    bool fill = false;
};

}  // namespace hh
