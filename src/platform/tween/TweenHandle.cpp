/*
 * Turns chained option calls and later control calls into edits of one engine slot. Each call
 * looks the tween up afresh by slot and generation and does nothing if the lookup fails; setters
 * still return the handle, so a chain carries on harmlessly. Delay and relative mode lock once the
 * tween has started, while ease, loops and time scale can still change mid-run.
 */
#include "platform/tween/TweenHandle.h"

#include <cassert>

#include "platform/scene/Object.h"
#include "platform/tween/TweenEngine.h"

namespace hh {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return SetEase(ease, DefaultEaseParams(ease).overshootOrAmplitude);
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, DefaultEaseParams(ease).period);
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* s = TweenEngine::SlotOf(*this)) {
        s->ease = ease;
        s->easeParams = EaseParams{overshootOrAmplitude, period};
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A negative or NaN delay fails the comparison and is stored as 0.
    if (auto* s = TweenEngine::SlotOf(*this); s && !s->started) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto* s = TweenEngine::SlotOf(*this)) {
        // For example, -3 is stored as -1 (endless), 0 as 1, and 4 as 4.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    // Callbacks sit in a parallel array without a generation, so the slot is checked first; a
    // stale handle would otherwise overwrite the callback of the slot's next tween.
    if (TweenEngine* e = TweenEngine::EngineOf(*this); e && e->Find(slot_, generation_)) {
        e->callbacks_[slot_].onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto* s = TweenEngine::SlotOf(*this); s && !s->started) s->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (auto* s = TweenEngine::SlotOf(*this)) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    if (auto* s = TweenEngine::SlotOf(*this)) {
        assert(s->property == TweenProperty::Custom && "built-in tweens keep the target they were made with");
        // Repeats the assert's condition because asserts vanish under NDEBUG.
        if (s->property != TweenProperty::Custom) return *this;
        s->target = const_cast<Object*>(&target);
        s->life = target.lifeToken();
    }
    return *this;
}

TweenHandle& TweenHandle::From(float value) { return From(glm::vec3(value, 0.0f, 0.0f)); }
TweenHandle& TweenHandle::From(const glm::vec2& value) { return From(glm::vec3(value, 0.0f)); }

TweenHandle& TweenHandle::From(const glm::vec3& value) {
    if (TweenEngine* e = TweenEngine::EngineOf(*this); e && e->Find(slot_, generation_)) {
        e->SetFromValue(slot_, value);
    }
    return *this;
}

void TweenHandle::Pause() {
    if (auto* s = TweenEngine::SlotOf(*this)) s->paused = true;
}

void TweenHandle::Play() {
    if (TweenEngine* e = TweenEngine::EngineOf(*this)) {
        if (auto* s = e->Find(slot_, generation_); s && s->paused) {
            s->paused = false;
            // Resumed mid-frame, the tween must not be given that frame's whole time.
            s->fresh = e->inFrame_ || e->advancing_ > 0;
            // Paused tweens leave the list Advance visits, so clearing the flag alone would not
            // restart it.
            e->List(slot_);
        }
    }
}

void TweenHandle::Kill(bool complete) {
    if (TweenEngine* e = TweenEngine::EngineOf(*this)) e->KillSlot(slot_, generation_, complete);
}

bool TweenHandle::IsActive() const { return TweenEngine::SlotOf(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const auto* s = TweenEngine::SlotOf(*this);
    return s && !s->paused;
}

}  // namespace hh
