#pragma once
// Flies the coins the runner carried home into the coin counter, one after the other. Each coin
// becomes a child of `Parent` where it stands and then, after its start delay, moves to Parent's
// origin and turns to (90, 0, 0) in 1 s while it grows to scale 100 in 0.75 s; 0.3 s after it
// arrives it is switched off.
//
// `total` is the start delay of the next coin: it grows by `delay` with every coin and is never
// reset while the scene lives, so coin k of the scene's first fly-in starts 0.05 * k s after its call.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class CurrencyAnimationSystem : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventWithObjectAsset& SendCoinWithAnimationEvent;  // handled
    };
    explicit CurrencyAnimationSystem(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kFlightTime = 1.0f;
    static constexpr float kGrowTime = 0.75f;
    static constexpr float kScaleInCounter = 100.0f;
    static constexpr float kEndWait = 1.25f;  // after the next coin's start delay

    Ref<GameObject> Parent;  // at the coin counter
    float total = 0.0f;
    float delay = 0.05f;

    // Sends one coin on its way to the counter. Without a coin or a Parent nothing happens.
    void ShowCoinAnimation(GameObject* coin);

    void OnEnable() override;

  private:
    Task CoinEndRoutine(Ref<GameObject> coin, float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
