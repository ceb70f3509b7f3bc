#pragma once
// The look of a surface: for now a name and a base colour.

#include <glm/glm.hpp>
#include <string>

namespace hh {

struct Material {
    std::string name;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace hh
