#include "run/RunCameraFraming.h"

#include <algorithm>
#include <cmath>

#include "core/Channel.h"
#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"
#include "presentation/SmoothFollow.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {

namespace {

RunCameraFraming::Shot Blend(const RunCameraFraming::Shot& a, const RunCameraFraming::Shot& b, float t) {
    return {Lerp(a.distance, b.distance, t),     Lerp(a.height, b.height, t),
            Lerp(a.sideOffset, b.sideOffset, t), Lerp(a.lookAhead, b.lookAhead, t),
            Lerp(a.lookUp, b.lookUp, t),         Lerp(a.LeftRightValue, b.LeftRightValue, t)};
}

}  // namespace

void RunCameraFraming::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &RunCameraFraming::TurnBack);
    subscriptions_.Add(&links.LevelCompleteEvent, this, &RunCameraFraming::LevelComplete);
}

void RunCameraFraming::TurnBack() { returning_ = true; }

void RunCameraFraming::LevelComplete(float /*time*/) { dancing_ = true; }

CharacterCollectableHandler* RunCameraFraming::Carrier() {
    const SmoothFollow* f = follow.get();
    GameObject* target = f != nullptr ? f->targetPosition.get() : nullptr;
    if (target != carrierOf_.get()) {
        carrierOf_ = target;
        carrier_ = target != nullptr ? target->GetComponentInParent<CharacterCollectableHandler>() : nullptr;
    }
    return carrier_.get();
}

float RunCameraFraming::PileHeight() {
    const CharacterCollectableHandler* carrier = Carrier();
    if (carrier == nullptr) return 0.0f;
    const GameObject* anchor = carrier->characterBucket.get();
    if (anchor == nullptr) return 0.0f;
    // Measured rather than counted: whatever the pile's shape, the camera has to see past its top.
    const Transform& bucket = anchor->transform();
    const float base = bucket.position().y;
    // A coin riding on the bucket is where the bucket's matrix puts its local position: the product its
    // own world position would take, without rebuilding every coin's world frame each frame.
    const glm::mat4 onBucket = bucket.localToWorldMatrix();
    float top = base;
    for (const Ref<GameObject>& coin : carrier->collectables) {
        const GameObject* c = coin.get();
        if (c == nullptr) continue;
        const Transform& t = c->transform();
        const float y = t.parent() == &bucket ? glm::vec3(onBucket * glm::vec4(t.localPosition(), 1.0f)).y
                                              : t.position().y;
        top = std::max(top, y);
    }
    return top - base;
}

RunCameraFraming::Shot RunCameraFraming::Wanted() {
    if (dancing_) return dance;
    const float t = tallPile > 0.0f ? Clamp01(PileHeight() / tallPile) : 1.0f;
    Shot shot = Blend(low, tall, t);
    if (returning_) shot.sideOffset = -shot.sideOffset;
    return shot;
}

void RunCameraFraming::Update() {
    SmoothFollow* f = follow.get();
    if (f == nullptr) return;
    if (f->targetPosition.get() == nullptr) {
        // Not following yet (the menu): the run starts from the low framing.
        started_ = false;
        return;
    }
    const Shot wanted = Wanted();
    if (!started_) {
        started_ = true;
        current_ = wanted;
    } else {
        const float k = 1.0f - std::exp(-settleRate * Time::deltaTime());
        current_ = Blend(current_, wanted, k);
    }
    f->distance = current_.distance;
    f->height = current_.height;
    f->sideOffset = current_.sideOffset;
    f->lookAhead = current_.lookAhead;
    f->lookUp = current_.lookUp;
    f->LeftRightValue = current_.LeftRightValue;
}

}  // namespace hh
