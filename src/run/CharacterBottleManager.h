#pragma once
// The bottles a character carries on its belt: two stacks, stamina and boost, the last placed used
// first. Drinking or throwing a bottle lightens the carried load by one item (never below 0), as
// bottles count as carried from the start of a run. A thrown bottle drops onto the track as a loose
// physics object and becomes a pick-up on the track's centre line half a second later.
//
// The bottle kind is 0 for stamina and 1 for boost.

#include <cstdint>
#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"

namespace hh {

class AudioSource;
class BeltInfo;
class BottleInfo;
struct CharacterChannels;
class PlayerCredentialsAsset;
class Rigidbody;
class SoundDataAsset;

class CharacterBottleManager : public Component {
  public:
    // What the manager cannot work without, given when it is added: the character's own bottle
    // channels, all handled, and the sounds.
    struct Links {
        DelegateEventAsset& playerStaminaDrinkBottleEvent;
        DelegateEventAsset& playerStaminaThrowBottleEvent;
        DelegateEventAsset& playerBoastDrinkBottleEvent;
        DelegateEventAsset& playerBoastThrowBottleEvent;
        DelegateReturnIntegerAsset& ReturnRemainingStaminaBottleCountEvent;
        DelegateReturnIntegerAsset& ReturnRemainingBoastBottleCountEvent;
        SoundDataAsset& soundData;
    };
    explicit CharacterBottleManager(const Links& links) : links(links) {}
    // The links to the bottle channels of the character that owns `own`.
    [[nodiscard]] static Links LinksOf(CharacterChannels& own, SoundDataAsset& sounds);

    const Links links;
    PlayerCredentialsAsset* playerCredentials =
        nullptr;  // the one whose bottles these are; the menu swaps it
    const Prefab* bottleStaminaTemplate = nullptr;
    const Prefab* bottleBoastTemplate = nullptr;
    std::vector<Ref<BottleInfo>> bottleStaminaList;  // a stack: back is the top
    std::vector<Ref<BottleInfo>> bottleBoastList;
    Ref<AudioSource> AS;

    // Fills both stacks afresh with new bottles placed on `beltInfo`. Bottles of an earlier belt stay
    // where they are, on that belt.
    void createBottles(BeltInfo* beltInfo, int32_t totalStaminaBottles, int32_t totalBoastBottles);

    void DrinkStaminaBottle() { DrinkBottle(0); }
    void ThrowStaminaBottle() { ThrowBottle(0); }
    void DrinkBoastBottle() { DrinkBottle(1); }
    void ThrowBoastBottle() { ThrowBottle(1); }
    [[nodiscard]] int32_t ReturnRemainingStaminaBottleCount() const {
        return static_cast<int32_t>(bottleStaminaList.size());
    }
    [[nodiscard]] int32_t ReturnRemainingBoastBottleCount() const {
        return static_cast<int32_t>(bottleBoastList.size());
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscriptions subscriptions_;
    void DrinkBottle(int32_t kind);
    void ThrowBottle(int32_t kind);
    // The top bottle of the kind's stack, taken off it; null when the stack is empty.
    BottleInfo* Pop(int32_t kind);
    void LightenLoad();
    Task DelayedBottleAction(Ref<BottleInfo> bottle, Ref<Rigidbody> body, float time);
};

}  // namespace hh
