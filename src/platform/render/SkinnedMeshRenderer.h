#pragma once
// The body of a jointed character drawn as primitive parts: the MeshRenderers listed in `parts` follow
// their bones and together show one skin. Setting the shared material recolours every part with the
// material's colour.

#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

class SkinnedMeshRenderer : public Component {
  public:
    std::vector<Ref<MeshRenderer>> parts;

    [[nodiscard]] const Material* sharedMaterial() const { return sharedMaterial_; }
    // Null leaves the parts' colours as they are.
    void SetSharedMaterial(const Material* material);

  private:
    const Material* sharedMaterial_ = nullptr;
};

}  // namespace hh
