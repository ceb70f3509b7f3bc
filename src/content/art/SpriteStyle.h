#pragma once
// The line and ink every icon of the atlas is outlined with, so that all icons share one look.

#include <glm/glm.hpp>

namespace hh::sprite_style {

inline constexpr float kLine = 0.035f;  // outline width, in the sprite's unit square
inline const glm::vec4 kInk{0.17f, 0.18f, 0.26f, 1.0f};

}  // namespace hh::sprite_style
