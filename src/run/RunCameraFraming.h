#pragma once
// Frames the run through the run camera's SmoothFollow: every frame, before the follow moves, it sets
// the follow's distance, height, side offset and aim from how tall the carried pile stands, so that
// the course ahead stays in view over and beside the pile. An empty pile gets `low`, a pile standing
// `tallPile` units (or more) above its anchor gets `tall`, and the sizes between are blended. The
// camera keeps to one side of the course: after the turn back it moves over to the mirrored side of
// the runner, so that it stays on the same (sunlit) side of the course. When the run is completed it
// moves to the dance framing (`dance`), whatever the pile does then.
//
// Every value glides towards its aim (`settleRate` per second) so that neither a pickup nor the turn
// jolts the view. The pile is found from the follow's target: the carrier the target belongs to.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class CharacterCollectableHandler;
class SmoothFollow;

class RunCameraFraming : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& CharcterTurnBackEvent;       // handled
        DelegateWithTimeEventAsset& LevelCompleteEvent;  // handled
    };
    explicit RunCameraFraming(const Links& links) : links(links) {}

    const Links links;
    // One framing of the follow: see SmoothFollow for the meaning of each value.
    struct Shot {
        float distance = 4.6f;
        float height = 1.9f;
        float sideOffset = 0.0f;  // on the way out; mirrored on the way home
        float lookAhead = 0.0f;
        float lookUp = 0.0f;
        float LeftRightValue = 0.0f;
    };

    Ref<SmoothFollow> follow;
    Shot low;
    Shot tall;
    Shot dance;
    float tallPile = 4.0f;    // pile height (units above its anchor) framed by `tall`
    float settleRate = 3.0f;  // per second

    // The height of the followed runner's pile above its anchor; 0 without one.
    [[nodiscard]] float PileHeight();
    // The framing aimed at now (before gliding).
    [[nodiscard]] Shot Wanted();
    [[nodiscard]] const Shot& current() const { return current_; }

    void TurnBack();
    void LevelComplete(float time);

    void OnEnable() override;
    void Update() override;

  private:
    [[nodiscard]] CharacterCollectableHandler* Carrier();

    Shot current_;
    bool started_ = false;
    bool returning_ = false;
    bool dancing_ = false;
    Subscriptions subscriptions_;
    Ref<GameObject> carrierOf_;  // the follow target whose carrier is cached
    Ref<CharacterCollectableHandler> carrier_;
};

}  // namespace hh
