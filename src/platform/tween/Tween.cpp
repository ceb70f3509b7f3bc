/*
 * Translates the typed calls game code makes into the tween engine's uniform form: a property, a
 * target object, a vec3 goal and a duration. Scalars and 2D values are padded with zeros to fit
 * the vec3. Custom tweens pass a getter and a setter instead of a target. No tween state lives
 * here; creation and control calls alike go to the engine that is current at that moment.
 */
#include "platform/tween/Tween.h"

#include <cassert>
#include <utility>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {

namespace {
// Looked up on each call rather than cached, so a change of the current engine takes effect at
// once.
TweenEngine& Tweens() {
    TweenEngine* tweens = TweenEngine::Current();
    assert(tweens && "no tween engine is current: tweens need an Engine");
    return *tweens;
}
}  // namespace

TweenHandle Tween::Move(Transform& target, const glm::vec3& to, float duration) {
    return Tweens().Create(TweenProperty::Position, target, to, duration);
}

TweenHandle Tween::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    return Tweens().Create(TweenProperty::LocalPosition, target, to, duration);
}

TweenHandle Tween::Rotate(Transform& target, const glm::vec3& eulerTo, float duration) {
    return Tweens().Create(TweenProperty::Rotation, target, eulerTo, duration);
}

TweenHandle Tween::LocalRotate(Transform& target, const glm::vec3& eulerTo, float duration) {
    return Tweens().Create(TweenProperty::LocalRotation, target, eulerTo, duration);
}

TweenHandle Tween::Scale(Transform& target, const glm::vec3& to, float duration) {
    return Tweens().Create(TweenProperty::LocalScale, target, to, duration);
}

TweenHandle Tween::Scale(Transform& target, float to, float duration) {
    // One factor for the three axes: 1.1 becomes (1.1, 1.1, 1.1).
    return Scale(target, glm::vec3(to), duration);
}

TweenHandle Tween::Fade(Graphic& target, float alpha, float duration) {
    // The engine reads and writes only x for alpha and fill amount; the zeros are padding.
    return Tweens().Create(TweenProperty::Alpha, target, glm::vec3(alpha, 0.0f, 0.0f), duration);
}

TweenHandle Tween::FillAmount(Image& target, float to, float duration) {
    return Tweens().Create(TweenProperty::FillAmount, target, glm::vec3(to, 0.0f, 0.0f), duration);
}

TweenHandle Tween::AnchorPos(RectTransform& target, const glm::vec2& to, float duration) {
    return Tweens().Create(TweenProperty::AnchoredPosition, target, glm::vec3(to, 0.0f), duration);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    assert(getter && setter && "a custom tween needs a getter and a setter");
    // The engine stores custom values as vec3, so the float functions are wrapped to use x alone.
    // They are moved into the wrappers, which keep their captured state until the engine drops the
    // callbacks.
    return Tweens().CreateCustom([get = std::move(getter)] { return glm::vec3(get(), 0.0f, 0.0f); },
                                 [set = std::move(setter)](const glm::vec3& v) { set(v.x); },
                                 glm::vec3(to, 0.0f, 0.0f), duration);
}

TweenHandle Tween::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                      const glm::vec3& to, float duration) {
    return Tweens().CreateCustom(std::move(getter), std::move(setter), to, duration);
}

int Tween::Pause(const Object& target) { return Tweens().Pause(target); }
int Tween::Play(const Object& target) { return Tweens().Play(target); }
// With complete set, the matching tweens jump to their end value and run their completion
// callbacks before this returns.
int Tween::Kill(const Object& target, bool complete) { return Tweens().Kill(target, complete); }
int Tween::KillAll(bool complete) { return Tweens().KillAll(complete); }
bool Tween::IsTweening(const Object& target) { return Tweens().IsTweening(target); }

}  // namespace hh
