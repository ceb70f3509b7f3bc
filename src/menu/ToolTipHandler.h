#pragma once
// A tooltip that shows itself once per activation: the panel appears fully opaque at initialPosition,
// and from the next frame on slides to `pos` while its text and image fade out, all in `Speed` seconds;
// when the slide ends the tooltip deactivates its own object. Activating it again shows it again.
//
// Message is written into the text once, when the component starts; later showings keep the text.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace hh {

class Image;
class RectTransform;
class Text;

class ToolTipHandler : public Component {
  public:
    Ref<Text> toolTipText;
    std::string Message;
    glm::vec2 initialPosition{0.0f, 0.0f};
    glm::vec2 pos{0.0f, 0.0f};
    float Speed = 1.0f;  // seconds of the slide and of the fades
    Ref<RectTransform> ObjToMove;
    Ref<Image> ObjImage;
    TaskHandle MessageCor;

    void OnEnable() override;
    void Start() override;

  private:
    // Starts a showing, stopping what is left of the previous one.
    void CallMessage();
    Task delayCallMessage();
    void DisableMe();
};

}  // namespace hh
