#pragma once
// CPU geometry of the unit meshes (see MeshKind). Vertex counts are kept low on purpose: a software
// rasteriser spends most of a frame on vertices. Triangles wind counter-clockwise around their outward
// normal in the scene's own (left-handed) numbers.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace hh {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangle list
    // Capsule only: vertices below this index form the upper half, the rest the lower half. The mesh is
    // stored at unit size (a sphere with a doubled equator); the vertex shader moves the halves apart
    // by the height the scale asks for, keeping the caps round.
    uint16_t capsuleSplit = 0;
};

[[nodiscard]] MeshData BuildMesh(MeshKind kind);
// A sphere around the unit mesh: centre (xyz) and radius (w), in mesh space.
[[nodiscard]] glm::vec4 MeshBounds(MeshKind kind);

}  // namespace hh
