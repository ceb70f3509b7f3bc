#pragma once
// Shows its key hint only once the player has pressed a key or a controller button in this session;
// a player on a touch screen or a mouse never sees them.

#include "platform/scene/Component.h"

namespace hh {

class KeyHintReveal : public Component {
  public:
    Ref<GameObject> hint;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace hh
