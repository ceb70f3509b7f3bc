#pragma once
// A short shake of the camera it sits on, started by a hurdle hit (HurdleHitEvent) or by Shake().
//
// It composes with whatever follow component moves the camera: in Update, before any follow runs,
// it takes back the offset it added the frame before, so the follow works from the unshaken place;
// in LateUpdate, after the follows (it must be added to the camera after them), it adds this frame's
// offset. The offset is a sideways and vertical wobble that dies away linearly over `duration`, in game
// time, so a pause holds it and a seeded run stays the same.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class CameraShake : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTwoFloatsAsset& HurdleHitEvent;  // handled
    };
    explicit CameraShake(const Links& links) : links(links) {}

    const Links links;
    float duration = 0.3f;    // seconds
    float amplitude = 0.12f;  // world units at the start
    float frequency = 22.0f;  // wobbles per second

    void Shake();
    void HurdleHit(float staminaLost, float staminaLeft);

    // The offset added to the camera this frame.
    [[nodiscard]] glm::vec3 offset() const { return applied_; }
    [[nodiscard]] bool shaking() const { return remaining_ > 0.0f; }

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void TakeBack();

    Subscriptions subscriptions_;
    float remaining_ = 0.0f;
    float elapsed_ = 0.0f;
    glm::vec3 applied_{0.0f};
};

}  // namespace hh
