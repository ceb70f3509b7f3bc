#pragma once
// The UI sprites, painted procedurally into one RGBA atlas (premultiplied alpha) at start-up.

#include <array>
#include <glm/glm.hpp>

#include "platform/render/RgbaImage.h"
#include "platform/render/SpriteId.h"

namespace hh {

struct AtlasRegion {
    glm::ivec2 origin{0};  // top-left texel in the atlas
    glm::ivec2 size{0};    // texels, equal to the sprite's native size
};

class SpriteAtlas {
  public:
    [[nodiscard]] static SpriteAtlas Build();

    [[nodiscard]] const RgbaImage& image() const { return image_; }
    [[nodiscard]] const AtlasRegion& Region(SpriteId id) const { return regions_[static_cast<size_t>(id)]; }

  private:
    RgbaImage image_;
    std::array<AtlasRegion, kSpriteCount> regions_{};
};

}  // namespace hh
