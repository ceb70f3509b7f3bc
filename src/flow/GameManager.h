#pragma once
// Frames a run from the scene's side: puts the game state into the main menu when the gameplay scene
// is created, turns the turn-back button's press into the turn-back channel (and then tells the
// tutorial), and when the run fails takes the run camera off the runner and flies it to an overview.
// With `overviewOffset` set the overview is taken from the fallen runner (the camera's follow target):
// the flight ends that far from it, and the camera turns to face it while it waits and flies.

#include <glm/glm.hpp>
#include <optional>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class Camera;
class GameStatesAsset;

class GameManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& CharcterTurnBackEvent;
        GameStatesAsset& gameState;
        DelegateWithTimeEventAsset& GameOverEvent;  // handled
        DelegateEventAsset& StopTurnBackTutorialEvent;
    };
    explicit GameManager(const Links& links) : links(links) {}

    const Links links;
    static constexpr glm::vec3 kOverviewPosition{4.92f, 13.78f, -22.73f};
    static constexpr float kOverviewDelay = 3.0f;   // seconds after the failure before the flight
    static constexpr float kOverviewFlight = 2.0f;  // seconds the flight takes

    Ref<Camera> cam;
    std::optional<glm::vec3> overviewOffset;  // from the fallen runner; unset: the fixed overview
    float overviewTurnRate = 3.0f;            // per second, turning to face the runner

    // The turn-back button's action: every reaction to the turn back runs before the tutorial hears of it.
    void CallCharcterTurnBackEvent();
    // The run failed: the camera stops following and flies to the overview. The delay is not used.
    void CameraShift(float time);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    Subscriptions subscriptions_;
    Ref<Transform> fallen_;  // the runner the overview faces
};

}  // namespace hh
