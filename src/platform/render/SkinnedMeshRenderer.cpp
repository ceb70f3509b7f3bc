/*
 * Remembers the shared material and copies its colour to each part whose reference yields a
 * renderer.
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace hh {

void SkinnedMeshRenderer::SetSharedMaterial(const Material* material) {
    sharedMaterial_ = material;
    if (material == nullptr) return;
    for (const Ref<MeshRenderer>& part : parts) {
        if (MeshRenderer* mesh = part.get()) mesh->color = material->colour;
    }
}

}  // namespace hh
