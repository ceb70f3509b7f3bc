#pragma once
// What the player hears and feels at the run's key moments, besides the cues the moments' own
// components play:
// - a hurdle hit (HurdleHitEvent): a 40 ms pulse of the vibrator and a thud;
// - the load reaching the carrying capacity (the weight gauge's values cross into the slow-down): a
//   groan, once per crossing;
// - the collapse, when the exhausted runner comes to a standstill (GameOverEvent): the lose sound and a
//   long pulse.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class SoundDataAsset;

class RunFeedback : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        SoundDataAsset& soundData;
        DelegateWithTwoFloatsAsset& HurdleHitEvent;             // handled: (stamina lost, left)
        DelegateWithTwoFloatsAsset& weightFillImageEventAsset;  // handled: (carried, capacity)
        DelegateWithTimeEventAsset& GameOverEvent;              // handled
    };
    explicit RunFeedback(const Links& links) : links(links) {}

    const Links links;
    static constexpr int64_t kHurdleHitPulse = 40;  // milliseconds
    static constexpr int64_t kCollapsePulse = 600;

    Ref<AudioSource> AS;

    void HurdleHit(float staminaLost, float staminaLeft);
    void Weight(float carried, float capacity);
    void Collapse(float time);

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
    bool overloaded_ = false;
};

}  // namespace hh
