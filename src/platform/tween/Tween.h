#pragma once
// The game's entry to tweens: each call starts a tween on the current engine and returns its handle.
//
//   Tween::Move(camera, {0.0f, 12.0f, -20.0f}, 2.0f).SetEase(Ease::InOutQuad).SetDelay(3.0f);
//   Tween::Scale(button, 1.1f, 0.75f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   Tween::Pause(button);  // every tween whose target is `button`
//
// The target of a tween is the object passed in: the Transform for moves, rotations and scales, the
// Graphic (or Image) for fades and fills, the RectTransform for anchored positions. Pausing, playing and
// killing by target match that object exactly. Start values are read when a tween starts, after its
// delay. Rotations turn the shortest way (at most half a revolution), interpolating the rotation itself
// (quaternion slerp) rather than each Euler angle.

#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace hh {

class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

class Tween {
  public:
    static TweenHandle Move(Transform& target, const glm::vec3& to, float duration);         // world space
    static TweenHandle LocalMove(Transform& target, const glm::vec3& to, float duration);    // parent space
    static TweenHandle Rotate(Transform& target, const glm::vec3& eulerTo, float duration);  // world
    static TweenHandle LocalRotate(Transform& target, const glm::vec3& eulerTo, float duration);
    static TweenHandle Scale(Transform& target, const glm::vec3& to, float duration);  // local scale
    static TweenHandle Scale(Transform& target, float to, float duration);
    // Opacity (colour alpha) of a text or an image.
    static TweenHandle Fade(Graphic& target, float alpha, float duration);
    static TweenHandle FillAmount(Image& target, float to, float duration);
    static TweenHandle AnchorPos(RectTransform& target, const glm::vec2& to, float duration);

    // Custom values. The start is read through the getter when the tween starts (or given with From);
    // such a tween has no target unless SetTarget gives it one.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                          const glm::vec3& to, float duration);

    // Every tween of one target; they return how many tweens they reached.
    static int Pause(const Object& target);
    static int Play(const Object& target);
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const Object& target);
};

}  // namespace hh
