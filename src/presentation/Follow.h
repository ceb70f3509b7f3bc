#pragma once
// Moves this object towards a target every frame: each axis closes the fraction `speed` × frame time
// of its gap.

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class Follow : public Component {
  public:
    Ref<Transform> target;
    float speed = 2.0f;

    void Update() override;
};

}  // namespace hh
