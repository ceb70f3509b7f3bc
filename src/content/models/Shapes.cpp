/*
 * Adds a fresh MeshRenderer to the object at each call and returns it, so the caller can adjust it
 * further.
 */
#include "content/models/Shapes.h"

#include "platform/scene/GameObject.h"

namespace hh {

MeshRenderer& AddShape(GameObject& object, PrimitiveShape shape, glm::vec3 size, glm::vec4 colour,
                       glm::vec3 offset) {
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    mesh.color = colour;
    return mesh;
}

}  // namespace hh
