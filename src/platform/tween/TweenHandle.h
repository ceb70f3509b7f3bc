#pragma once
// The caller's side of one tween: a builder for its options and a weak handle for later control.
//
//   Tween::Move(t, {0, 2, 0}, 1.0f).SetEase(Ease::InOutQuad).SetDelay(0.5f).OnComplete([] { ... });
//
// A handle names its tween by slot and generation, so it goes inert (every call a no-op, every query
// false) once the tween has completed or been killed, even if the slot now runs another tween, and also
// once the engine that ran it is gone. Handles are cheap to copy; an empty one is inert too.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/tween/Ease.h"

namespace hh {

class Object;
class TweenEngine;

// How a tween repeats. Restart jumps back to the start value, Yoyo plays forwards then backwards (so
// every odd loop ends on the start value), Incremental starts each loop where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class TweenHandle {
  public:
    TweenHandle() = default;

    // Easing of the progress; the default is OutQuad. Parameters: see Ease.h.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude);
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude, float period);
    // Seconds to wait before starting; ignored once the tween has started.
    TweenHandle& SetDelay(float seconds);
    // Number of plays in all (-1: endless, 0 counts as 1).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, when the last loop finishes (or on Kill(true)); endless tweens never complete.
    TweenHandle& OnComplete(std::function<void()> callback);
    // The end value is an offset from the start value (for rotations: Euler degrees about the start's own
    // axes). Only before the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    // True: advance in real time, ignoring the time scale.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    // Ties a custom tween to an object: pausing or killing by that object reaches it, and it dies with it.
    TweenHandle& SetTarget(const Object& target);
    // Starts from this value instead of the current one, and puts the target there at once.
    // Floats use x; anchored positions x and y; rotations take Euler degrees.
    TweenHandle& From(float value);
    TweenHandle& From(const glm::vec2& value);
    TweenHandle& From(const glm::vec3& value);

    void Pause();
    void Play();
    // Stops the tween; with `complete` it first jumps to its end value (the end of the current loop for
    // endless tweens) and runs the completion callback.
    void Kill(bool complete = false);

    // The tween exists: neither completed nor killed (it may be paused or waiting out its delay).
    [[nodiscard]] bool IsActive() const;
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const;

  private:
    friend class TweenEngine;
    TweenHandle(std::weak_ptr<TweenEngine*> engine, uint32_t slot, uint32_t generation)
        : engine_(std::move(engine)), slot_(slot), generation_(generation) {}

    std::weak_ptr<TweenEngine*> engine_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace hh
