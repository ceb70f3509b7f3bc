#pragma once
// A picture for the UI: its name, native pixel size (at the 1080 x 1920 reference layout), how it fills
// when partly shown, and the atlas sprite it is drawn with. The shared, named sprites of the atlas come
// from Sprites::Get / Sprites::Find; game code keeps pointers to those.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/render/SpriteHandle.h"

namespace hh {

struct Sprite {
    std::string name;
    glm::vec2 nativeSize{64.0f, 64.0f};
    bool radialFill = false;  // fills around its centre rather than left to right
    SpriteHandle atlasSprite = kWhiteSquare;
};

// The shared sprite sheet's sprites, one Sprite per sprite of the sheet, alive for the whole program.
class Sprites {
  public:
    Sprites() = delete;

    [[nodiscard]] static const Sprite& Get(SpriteHandle id);
    // By name, as authored data refers to them ("RoundedPanel"); null for an unknown name.
    [[nodiscard]] static const Sprite* Find(std::string_view name);
};

}  // namespace hh
