#pragma once
// Takes every coin the runner touches into the pile on its back (the bucket), one coin stacked 0.069
// above the one before, and counts it as one more carried item whatever the load. At the end of a
// completed run each pile coin goes to the coin fly-in; when the run fails the pile falls apart into
// free physical coins.
//
// The pile only grows: the banked count is its length, independent of the load counter, which
// bottles share.
//
// Feedback: the pickup chime climbs one step with every coin taken within `kChimeWindow` of the one
// before and starts again at the bottom after a pause; the vibrator gives a pulse on every tenth coin
// of the pile only, so that a run does not buzz constantly.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace hh {

class DelegateEventWithObjectAsset;
class DelegateWithTimeEventAsset;
class PlayerCredentialsAsset;

class CharacterCollectableHandler : public Component {
  public:
    // Seconds of game time between two pickups that still count as one run of pickups.
    static constexpr float kChimeWindow = 0.6f;
    // The pile coins between two pulses of the vibrator.
    static constexpr int32_t kCoinsPerPulse = 10;

    PlayerCredentialsAsset* playerCredentialsAsset = nullptr;
    Ref<GameObject> characterBucket;
    std::vector<Ref<GameObject>> collectables;            // in pickup order
    DelegateWithTimeEventAsset* GameOverEvent = nullptr;  // handled
    DelegateEventWithObjectAsset* SendCoinWithAnimationEvent = nullptr;
    DelegateWithTimeEventAsset* LevelCompleteEvent = nullptr;  // handled

    [[nodiscard]] int32_t GetCollectablesLength() const { return static_cast<int32_t>(collectables.size()); }

    // Hands every pile coin, first picked first, to the coin fly-in.
    void LevelComplete(float time);
    // Lets every pile coin fall as a free physical body with a solid collider.
    void GameOver(float time);

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
    int chimeStep_ = 0;
    float lastPickupTime_ = 0.0f;
};

}  // namespace hh
