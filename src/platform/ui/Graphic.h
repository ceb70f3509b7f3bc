#pragma once
// UI elements that draw: a colour with opacity (alpha), and the records the renderer reads.
//
// Every Graphic in an active canvas is drawn in hierarchy order (a parent before its children, siblings
// in order), so later ones lie on top; pointer presses go to the topmost Graphic under the pointer
// whose `raycastTarget` is set.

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

enum class ImageFillMethod {
    FromSprite,  // radial for sprites meant for it (Sprite::radialFill), horizontal for the others
    Horizontal,  // the left part
    Vertical,    // the bottom part
    Radial360,   // clockwise from the top
};

// A sprite in the element's rectangle (a plain rectangle in `color` when there is no sprite).
class Image : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    bool filled = false;  // draws only fillAmount of the sprite
    ImageFillMethod fillMethod = ImageFillMethod::FromSprite;
    float fillAmount = 1.0f;

    // The fill the image is drawn with: FromSprite resolved against the current sprite.
    [[nodiscard]] ImageFillMethod resolvedFillMethod() const;
    // Sizes the element's rectangle to the sprite's native size (canvas units at the reference layout).
    void SetNativeSize();
};

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36.0f;  // canvas units
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool bold = false;
    bool wrap = false;  // break lines at spaces to fit the rectangle's width
    // A rim round every glyph, this many canvas units wide (0: none), so that the text reads over any
    // background.
    float outline = 0.0f;
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace hh
