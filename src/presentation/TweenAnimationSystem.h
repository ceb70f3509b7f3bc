#pragma once
// Endless motion of this object: up to three looping tweens of its own transform (towards a
// position, Euler angles and a local scale), each with its own duration, loop kind and start delay,
// all with one easing curve. Plays on every activation when `PlayOnEnable` is set; deactivation and
// StopAnimation pause the tweens, and playing again starts new ones from wherever the object is.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace hh {

class TweenAnimationSystem : public Component {
  public:
    glm::vec3 Movement{0.0f};
    glm::vec3 Rotation_{0.0f};  // Euler degrees
    glm::vec3 Scale{0.0f};
    Ease ease = Ease::Linear;
    bool PlayOnEnable = true;

    bool enablePositionAnimation = false;
    bool LocalPosition = false;
    float positionSpeed = 1.0f;  // seconds per pass
    LoopType PositionLoopType = LoopType::Yoyo;
    float PositionDelay = 0.0f;

    bool enableRotationAnimation = false;
    bool LocalRotation = false;
    float rotationSpeed = 1.0f;
    LoopType RotationLoopType = LoopType::Yoyo;
    float RotationDelay = 0.0f;

    bool enableScaleAnimation = false;
    LoopType ScaleLoopType = LoopType::Yoyo;
    float ScaleDelay = 0.0f;
    float scaleSpeed = 1.0f;

    void PlayAnimation();
    void StopAnimation();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
