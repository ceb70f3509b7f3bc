#pragma once
// UI elements that draw: a colour with opacity (alpha), and the records the renderer reads.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace hh {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

enum class ImageFillMethod { Horizontal, Radial360 };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    bool filled = false;  // draws only fillAmount of the sprite
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    float fillAmount = 1.0f;
};

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

}  // namespace hh
