#pragma once
// The runner's arrival home. When the home line says this runner crossed it on the way home (the run's
// state says it is returning), the pile is banked into the wallet, the run is announced as complete
// and the runner is brought down to height 0. It happens at most once for the runner's life; a
// crossing by anything else, or on the way out, changes nothing.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;
class Wallet;

class HomeArrival : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        GameStatesAsset& gameState;
        Wallet& wallet;
        DelegateEventWithObjectAsset& HomeLineCrossedEvent;  // handled
        DelegateWithTimeEventAsset& LevelCompleteEvent;
    };
    explicit HomeArrival(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kSettleTime = 0.5f;  // seconds to bring the runner to height 0

    bool arrived = false;

    // The home line was crossed by `crosser`.
    void Crossed(GameObject* crosser);

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
