#pragma once
// Keeps the skeleton's rigid bodies kinematic and without gravity while the character runs, and lets
// the body collapse under physics when the run fails, damped so that it comes to rest (and sleeps)
// within a few seconds.

#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Rigidbody;

class RagdollHandler : public Component {
  public:
    // What drops the ragdoll, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& GameOverEvent;  // handled
    };
    explicit RagdollHandler(const Links& links) : links(links) {}

    const Links links;
    std::vector<Ref<Rigidbody>> rigidID;  // gathered on creation
    Ref<GameObject> parent;               // the root under which they are gathered

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void playerDeath(float value);

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
