#pragma once
// Takes every coin the runner touches into the pile on its back (the bucket), one coin stacked 0.069
// above the one before, and counts it as one more carried item whatever the load. At the end of a
// completed run each pile coin goes to the coin fly-in; when the run fails the pile falls apart into
// free physical coins.
//
// The pile only grows: the banked count is its length, independent of the load counter, which
// bottles share.
//
// A carried coin is no physics object: its collider leaves the world at pickup, and the coin just
// rides along as a child of the bucket, so a pile of a thousand costs the physics step nothing. When
// the pile falls the colliders come back, solid. Only the lowest kMaxFallenCoinBodies coins become
// rigid bodies; the ones above them drop as plain meshes onto the ground below the pile, scattered
// around its foot. A fallen body is frozen where it came to rest (its body goes, its collider stays as
// a static solid), so the debris of a failed run costs nothing once it lies still. Thin coins lying on
// one another jitter now and then, which would keep their whole heap awake, so a coin also counts as
// at rest once it has moved slower than its sleep thresholds for kStillSeconds.
//
// Feedback: the pickup chime climbs one step with every coin taken within `kChimeWindow` of the one
// before and starts again at the bottom after a pause; the vibrator gives a pulse on every tenth coin
// of the pile only, so that a run does not buzz constantly.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/time/Task.h"

namespace hh {

class PlayerCredentialsAsset;
class Rigidbody;

class CharacterCollectableHandler : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentialsAsset;
        DelegateWithTimeEventAsset& GameOverEvent;  // handled
        DelegateEventWithObjectAsset& SendCoinWithAnimationEvent;
        DelegateWithTimeEventAsset& LevelCompleteEvent;  // handled
    };
    explicit CharacterCollectableHandler(const Links& links) : links(links) {}

    const Links links;
    // Fallen coins that get a rigid body of their own.
    static constexpr size_t kMaxFallenCoinBodies = 64;
    static constexpr float kStillSeconds = 1.0f;
    // Seconds of game time between two pickups that still count as one run of pickups: the course's coin
    // lines are three units apart, 1.2 s at a heavily loaded 2.5 units/s, so a whole line is one run.
    static constexpr float kChimeWindow = 1.25f;
    // The pile coins between two pulses of the vibrator.
    static constexpr int32_t kCoinsPerPulse = 10;

    Ref<GameObject> characterBucket;
    std::vector<Ref<GameObject>> collectables;  // in pickup order

    [[nodiscard]] int32_t GetCollectablesLength() const { return static_cast<int32_t>(collectables.size()); }

    // Hands every pile coin, first picked first, to the coin fly-in.
    void LevelComplete(float time);
    // Lets every pile coin fall with a solid collider: the lowest as free physical bodies, the rest as
    // meshes dropping onto the ground.
    void GameOver(float time);

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    // Drops the index-th of `count` coins beyond the bodies' cap from where it is onto the ground
    // below its place around the pile's foot.
    void DropAsMesh(GameObject& coin, size_t index, size_t count, glm::vec3 foot);
    // Freezes each fallen body once it sleeps or has lain still for a moment.
    Task FreezeAtRest();

    struct Falling {
        Ref<Rigidbody> body;
        float stillSeconds = 0.0f;
    };

    Subscriptions subscriptions_;
    bool fallen_ = false;           // the pile fell apart: once a run
    std::vector<Falling> falling_;  // fallen coins' bodies not yet frozen
    TaskHandle freezing_;
    int chimeStep_ = 0;
    float lastPickupTime_ = 0.0f;
};

}  // namespace hh
