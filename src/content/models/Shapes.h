#pragma once
// The one way the game's models add a primitive to an object.

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"

namespace hh {

class GameObject;

// A MeshRenderer on `object` drawing `shape` at `size`, moved by `offset` from the object, in `colour`.
MeshRenderer& AddShape(GameObject& object, PrimitiveShape shape, glm::vec3 size, glm::vec4 colour,
                       glm::vec3 offset = glm::vec3(0.0f));

}  // namespace hh
