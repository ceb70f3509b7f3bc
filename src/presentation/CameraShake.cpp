#include "presentation/CameraShake.h"

#include <cmath>

#include "core/Channel.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hh {

void CameraShake::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.HurdleHitEvent, this, &CameraShake::HurdleHit);
}

void CameraShake::Shake() {
    remaining_ = duration;
    elapsed_ = 0.0f;
}

void CameraShake::HurdleHit(float /*staminaLost*/, float /*staminaLeft*/) { Shake(); }

void CameraShake::TakeBack() {
    if (applied_ == glm::vec3(0.0f)) return;
    transform().SetPosition(transform().position() - applied_);
    applied_ = glm::vec3(0.0f);
}

void CameraShake::Update() { TakeBack(); }

void CameraShake::OnDisable() { TakeBack(); }

void CameraShake::LateUpdate() {
    if (remaining_ <= 0.0f || duration <= 0.0f) return;
    const float dt = Time::deltaTime();
    // A frame without game time (a pause) holds the shake where it was.
    elapsed_ += dt;
    remaining_ -= dt;
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        return;
    }
    constexpr float kTwoPi = 6.2831853f;
    const float strength = amplitude * remaining_ / duration;
    const float phase = kTwoPi * frequency * elapsed_;
    // Sideways and vertical at different rates, so the wobble does not move along one line.
    const glm::vec3 offset = strength * (std::sin(phase) * transform().right() +
                                         0.6f * std::sin(1.7f * phase + 1.3f) * glm::vec3(0.0f, 1.0f, 0.0f));
    transform().SetPosition(transform().position() + offset);
    applied_ = offset;
}

}  // namespace hh
