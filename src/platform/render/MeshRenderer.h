#pragma once
// Draws a primitive shape with a flat colour at its object's transform (scaled by the transform).
//
// Shapes are unit-sized around the local origin: a box of side 1, a cylinder and a capsule of
// diameter 1 and height 1 along y (the capsule's height includes its caps), a sphere of diameter 1,
// a ramp (a wedge whose top rises from y = -0.5 at z = -0.5 to y = +0.5 at z = +0.5, the bottom
// face at y = -0.5) and a plane of side 1 facing +y.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace hh {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Ramp, Plane };

class MeshRenderer : public Component {
  public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    // Extra placement of the shape inside its object (offset, then scale), for models made of parts.
    glm::vec3 offset{0.0f};
    glm::vec3 size{1.0f};
    bool castShadows = true;
};

}  // namespace hh
