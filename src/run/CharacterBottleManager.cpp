/*
 * Keeps the belt's bottles as two stacks, one per kind, and answers drink and throw events by
 * taking the top one. createBottles fills the stacks when a belt is put on; before that, and once
 * a stack is empty, those events do nothing. A drunk bottle is applied to the runner at once,
 * while a thrown one becomes a physics object that can be picked up after a delay. Either way the
 * runner's load drops by one.
 */
#include "run/CharacterBottleManager.h"

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/BeltInfo.h"
#include "run/BottleInfo.h"
#include "run/CharacterMovement.h"

namespace hh {

// Pairs one set of character channels with the sounds; OnEnable listens to all six events given
// here.
CharacterBottleManager::Links CharacterBottleManager::LinksOf(CharacterChannels& own,
                                                              SoundDataAsset& sounds) {
    return Links{
        .playerStaminaDrinkBottleEvent = own.playerStaminaDrinkBottleEvent,
        .playerStaminaThrowBottleEvent = own.playerStaminaThrowBottleEvent,
        .playerBoastDrinkBottleEvent = own.playerBoastDrinkBottleEvent,
        .playerBoastThrowBottleEvent = own.playerBoastThrowBottleEvent,
        .ReturnRemainingStaminaBottleCountEvent = own.ReturnRemainingStaminaBottleCountEvent,
        .ReturnRemainingBoastBottleCountEvent = own.ReturnRemainingBoastBottleCountEvent,
        .soundData = sounds,
    };
}

namespace {
// Any other kind value selects the boost stack in Pop.
constexpr int32_t kStamina = 0;
constexpr float kPickUpDelay = 0.5f;
// The bottle's solid box, in its own units.
constexpr glm::vec3 kThrownCentre{0.004871305f, 0.0008898528f, 0.001561731f};
constexpr glm::vec3 kThrownSize{0.1556066f, 0.3384891f, 0.1750093f};
// Contact with the runner is reported for triggers only, so a thrown bottle also gets a trigger box
// around its solid one; the runner enters it before it would bump into the bottle.
constexpr float kPickUpMargin = 1.6f;
}  // namespace

void CharacterBottleManager::OnEnable() {
    subscriptions_.Add(&links.playerStaminaDrinkBottleEvent, this,
                       &CharacterBottleManager::DrinkStaminaBottle);
    subscriptions_.Add(&links.playerStaminaThrowBottleEvent, this,
                       &CharacterBottleManager::ThrowStaminaBottle);
    subscriptions_.Add(&links.ReturnRemainingStaminaBottleCountEvent, this,
                       &CharacterBottleManager::ReturnRemainingStaminaBottleCount);
    subscriptions_.Add(&links.ReturnRemainingBoastBottleCountEvent, this,
                       &CharacterBottleManager::ReturnRemainingBoastBottleCount);
    subscriptions_.Add(&links.playerBoastDrinkBottleEvent, this, &CharacterBottleManager::DrinkBoastBottle);
    subscriptions_.Add(&links.playerBoastThrowBottleEvent, this, &CharacterBottleManager::ThrowBoastBottle);
}

void CharacterBottleManager::OnDisable() { subscriptions_.Clear(); }

void CharacterBottleManager::createBottles(BeltInfo* beltInfo, int32_t totalStaminaBottles,
                                           int32_t totalBoastBottles) {
    // The lists hold Refs, so clearing them forgets the earlier bottles without destroying them.
    bottleStaminaList.clear();
    bottleBoastList.clear();
    Scene& scene = gameObject().scene();
    auto fill = [&](const Prefab* bottleTemplate, int32_t count, std::vector<Ref<BottleInfo>>& stack,
                    void (BeltInfo::*place)(GameObject*)) {
        if (bottleTemplate == nullptr) return;
        for (int32_t i = 0; i < count; ++i) {
            GameObject& clone = scene.Instantiate(*bottleTemplate);
            clone.SetActive(true);
            stack.emplace_back(clone.GetComponent<BottleInfo>());
            if (beltInfo != nullptr) (beltInfo->*place)(&clone);
        }
    };
    fill(bottleStaminaTemplate, totalStaminaBottles, bottleStaminaList, &BeltInfo::SetStaminaBottle);
    fill(bottleBoastTemplate, totalBoastBottles, bottleBoastList, &BeltInfo::SetBoastBottle);
}

// Takes the bottle added last. With three slots and five bottles, the third, fourth and fifth
// share the last slot and go first, so the front slots empty last.
BottleInfo* CharacterBottleManager::Pop(int32_t kind) {
    std::vector<Ref<BottleInfo>>& stack = kind == kStamina ? bottleStaminaList : bottleBoastList;
    // A bottle destroyed meanwhile is no longer there to take.
    while (!stack.empty()) {
        BottleInfo* top = stack.back().get();
        stack.pop_back();
        if (top != nullptr) return top;
    }
    return nullptr;
}

// Called only after a bottle was really taken, so a request on an empty stack leaves the load
// alone.
void CharacterBottleManager::LightenLoad() {
    if (playerCredentials == nullptr) return;
    int32_t& load = playerCredentials->playerCredentials.StrengthOfHoldingCoins;
    load -= 1;
    if (load < 0) load = 0;
}

void CharacterBottleManager::DrinkBottle(int32_t kind) {
    BottleInfo* bottle = Pop(kind);
    if (bottle == nullptr) return;
    // The movement is searched for from this object upwards, so the manager must sit on the runner
    // or below it.
    bottle->Drink(gameObject().GetComponentInParent<CharacterMovement>());
    LightenLoad();
}

void CharacterBottleManager::ThrowBottle(int32_t kind) {
    BottleInfo* bottle = Pop(kind);
    if (bottle == nullptr) return;
    GameObject& object = bottle->gameObject();
    object.transform().SetParent(nullptr, true);
    auto& body = object.AddComponent<Rigidbody>();
    // Keeps physics from carrying the bottle sideways; it can still fall and slide along the
    // track.
    body.SetConstraints(RigidbodyConstraints::FreezePositionX);
    auto& solid = object.AddComponent<BoxCollider>();
    solid.SetCenter(kThrownCentre);
    solid.SetSize(kThrownSize);
    auto& pickUp = object.AddComponent<BoxCollider>();
    pickUp.SetIsTrigger(true);
    pickUp.SetCenter(kThrownCentre);
    // 1.6 times the solid box: about 0.54 high where the solid one is 0.34.
    pickUp.SetSize(kThrownSize * kPickUpMargin);
    object.SetActive(true);
    LightenLoad();
    // The trigger box is there from the start, but BottleInfo ignores contact until `allowtrigger`
    // is set, so the runner cannot drink the bottle in the act of throwing it.
    StartCoroutine(DelayedBottleAction(bottle, &body, kPickUpDelay));
    links.soundData.PlayBottleDropSound(AS.get());
}

Task CharacterBottleManager::DelayedBottleAction(Ref<BottleInfo> bottle, [[maybe_unused]] Ref<Rigidbody> body,
                                                 float time) {
    co_await WaitForSeconds(time);
    // The bottle may have been destroyed during the wait.
    BottleInfo* info = bottle.get();
    if (info == nullptr) co_return;
    info->allowtrigger = true;
    Transform& t = info->transform();
    const glm::vec3 p = t.position();
    // Brings the bottle to world x 0 and keeps the height and distance it has reached.
    t.SetPosition({0.0f, p.y, p.z});
    // Upright, facing along the track.
    t.SetEulerAngles(glm::vec3(0.0f));
}

}  // namespace hh
