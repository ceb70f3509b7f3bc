#pragma once
// Keeps this object `distance` behind and `height` above a target, orbiting with the target's
// heading and looking at it. Heading and height follow separately, each closing the fraction
// damping × frame time of its gap per frame; the heading turns along the shorter arc. The heading
// aimed at is the target's less `LeftRightValue`, so the view is from slightly to one side.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class SmoothFollow : public Component {
  public:
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
    float LeftRightValue = 14.0f;  // degrees
    Ref<GameObject> targetPosition;

    void LateUpdate() override;
};

}  // namespace hh
