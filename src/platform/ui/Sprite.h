#pragma once
// A picture in the UI atlas: its name, native pixel size and how it fills when partly shown.

#include <glm/glm.hpp>
#include <string>

namespace hh {

struct Sprite {
    std::string name;
    glm::vec2 nativeSize{64.0f, 64.0f};
    bool radialFill = false;  // fills around its centre rather than left to right
};

}  // namespace hh
