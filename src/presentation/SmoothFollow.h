#pragma once
// Keeps this object `distance` behind and `height` above a target, orbiting with the target's
// heading and looking at it. Heading and height follow separately, each closing the fraction
// damping × frame time of its gap per frame; the heading turns along the shorter arc. The heading
// aimed at is the target's less `LeftRightValue`, so the view is from slightly to one side.
//
// Framing, all zero by default (then the camera looks straight at the target): `sideOffset` slides the
// camera and its aim sideways, to the right of the heading, and the aim moves `lookAhead` along the
// heading and `lookUp` up from the target. Both stay in the vertical plane of the heading, so the
// camera's own heading (which the next frame reads back) is the damped heading itself.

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

    float sideOffset = 0.0f;  // units to the right of the heading, camera and aim alike
    float lookAhead = 0.0f;   // units along the heading from the target to the aim
    float lookUp = 0.0f;      // units above the target to the aim

    void LateUpdate() override;
};

}  // namespace hh
