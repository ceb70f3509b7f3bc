#pragma once
// The sprites of a sheet, painted into one RGBA atlas (premultiplied alpha) at start-up.

#include <cassert>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RgbaImage.h"
#include "platform/render/SpriteSheet.h"

namespace hh {

struct AtlasRegion {
    glm::ivec2 origin{0};  // top-left texel in the atlas
    glm::ivec2 size{0};    // texels, equal to the sprite's native size
};

class SpriteAtlas {
  public:
    [[nodiscard]] static SpriteAtlas Build(const SpriteSheet& sheet = SpriteSheet::Shared());

    [[nodiscard]] const RgbaImage& image() const { return image_; }
    [[nodiscard]] const AtlasRegion& Region(SpriteHandle id) const {
        assert(id.index < regions_.size() && "a sprite registered after the atlas was painted");
        return id.index < regions_.size() ? regions_[id.index] : regions_.front();
    }

  private:
    RgbaImage image_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace hh
