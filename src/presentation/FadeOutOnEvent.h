#pragma once
// Fades a UI tree out when a channel fires (the run's HUD at the collapse, so that the failure's
// overview is seen clear of gauges and buttons), then switches it off. Every graphic under `target`
// fades together over `seconds` of real time; the tree's buttons stop taking presses at once.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class FadeOutOnEvent : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& trigger;  // handled; its time is not used
    };
    explicit FadeOutOnEvent(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> target;
    float seconds = 0.4f;

    void FadeOut(float time);
    // True from the trigger on, until the tree is switched off.
    [[nodiscard]] bool fading() const { return fading_; }

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
    bool fading_ = false;
};

}  // namespace hh
