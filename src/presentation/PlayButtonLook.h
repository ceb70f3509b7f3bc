#pragma once
// The Play button's look follows the energy of the character on show: bright while it has a unit to
// spend, dark with a dimmed label at 0, so that it reads as unavailable. It stays pressable either
// way: a press without energy shows the no-energy tooltip.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class Graphic;

class PlayButtonLook : public Component {
  public:
    // Whose energy it shows, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
    };
    explicit PlayButtonLook(const Links& links) : links(links) {}

    const Links links;
    Ref<Graphic> face;
    Ref<Graphic> label;
    glm::vec4 availableColour{0.30f, 0.78f, 0.38f, 1.0f};
    glm::vec4 unavailableColour{0.26f, 0.29f, 0.36f, 1.0f};
    glm::vec4 labelColour{1.0f};
    glm::vec4 unavailableLabelColour{0.78f, 0.8f, 0.85f, 1.0f};

    [[nodiscard]] bool available() const { return available_; }

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

  private:
    bool available_ = true;
};

}  // namespace hh
