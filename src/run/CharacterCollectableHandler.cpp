#include "run/CharacterCollectableHandler.h"

#include <algorithm>
#include <cmath>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "run/CoinInfo.h"

namespace hh {

namespace {
constexpr float kPileStep = 0.069f;
// Coins a column of the pile holds, and how far behind the last each new column stands (a coin is
// 0.3 across).
constexpr float kColumnCoins = 40.0f;
constexpr float kColumnSpacing = 0.45f;
constexpr float kFallenCoinThickness = -0.05f;  // box sizes count by magnitude
constexpr int64_t kPickupPulse = 7;

// A fallen coin tumbles and settles: damping takes the spin out of it, and it counts as at rest (and
// sleeps two seconds later) below these speeds.
constexpr float kFallenLinearDamping = 0.2f;
constexpr float kFallenAngularDamping = 0.6f;
constexpr float kFallenLinearSleep = 0.3f;
constexpr float kFallenAngularSleep = 0.6f;

// Coins beyond the bodies' cap land within this radius of the pile's foot, spread evenly over the
// disc (a sunflower pattern: each one the golden angle round from the last), lying flat at a turn of
// their own. They fall as a body would, from rest under gravity.
constexpr float kScatterRadius = 0.9f;
constexpr float kGoldenAngleRadians = 2.39996323f;
constexpr float kGoldenAngleDegrees = 137.507764f;
constexpr float kGravity = 9.81f;
constexpr float kFallenCoinHalfThickness = 0.025f;
// The landing is looked for from this far above the pile's foot.
constexpr float kGroundSearchHeight = 0.5f;
constexpr float kShortestFall = 0.05f;

void SetCollidersEnabled(GameObject& coin, bool enabled) {
    for (Collider* collider : coin.GetComponents<Collider>()) collider->SetEnabled(enabled);
}

constexpr int kMaxChimeStep = 64;
}  // namespace

void CharacterCollectableHandler::Awake() { collectables.clear(); }

void CharacterCollectableHandler::OnEnable() {
    // Once for the component's life: activating the runner again must not send every coin twice.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.LevelCompleteEvent, this, &CharacterCollectableHandler::LevelComplete);
    subscriptions_.Add(&links.GameOverEvent, this, &CharacterCollectableHandler::GameOver);
}

void CharacterCollectableHandler::OnTriggerEnter(Collider& other) {
    GameObject& coin = other.gameObject();
    if (!coin.CompareTag(Tags::Coin)) return;

    coin.tag = std::string(Tags::Un);
    if (GameObject* bucket = characterBucket.get()) {
        Transform& t = coin.transform();
        t.SetParent(&bucket->transform(), false);
        glm::vec3 place(0.0f);
        // The last coin may have been taken away since (by the fly-in); the pile then restarts at its foot.
        // A full column is not stacked higher: the next coin starts a new column behind it, so that the
        // pile never stands taller than a column and the camera sees the course ahead over it whatever
        // the haul.
        if (!collectables.empty()) {
            if (GameObject* last = collectables.back().get()) {
                place = last->transform().localPosition();
                place.y += kPileStep;
                if (place.y > kPileStep * (kColumnCoins - 0.5f)) {
                    place.y = 0.0f;
                    place.z -= kColumnSpacing;
                }
            }
        }
        t.SetLocalPosition(place);
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    // From here the coin only rides on the bucket; it is physical again only when the pile falls.
    SetCollidersEnabled(coin, false);
    collectables.emplace_back(&coin);
    links.playerCredentialsAsset.playerCredentials.StrengthOfHoldingCoins += 1;
    if (collectables.size() % static_cast<size_t>(kCoinsPerPulse) == 0)
        My_Vibration::Vibrate_It(kPickupPulse);

    const float now = Time::time();
    const bool inARun = collectables.size() > 1 && now - lastPickupTime_ <= kChimeWindow;
    // The sound cue holds its top clip for any step beyond its last; the cap only keeps the count small.
    chimeStep_ = inARun ? std::min(chimeStep_ + 1, kMaxChimeStep) : 0;
    lastPickupTime_ = now;
    if (CoinInfo* info = coin.GetComponent<CoinInfo>()) info->Grabed(chimeStep_);
}

void CharacterCollectableHandler::LevelComplete(float /*time*/) {
    // The list is walked by index: a fly-in handler may pick up or drop coins while we send.
    for (size_t i = 0; i < collectables.size(); ++i) {
        GameObject* coin = collectables[i].get();
        if (coin == nullptr) continue;
        if (links.SendCoinWithAnimationEvent.HasSubscribers()) links.SendCoinWithAnimationEvent.Raise(coin);
    }
}

void CharacterCollectableHandler::GameOver(float /*time*/) {
    if (fallen_) return;
    fallen_ = true;
    const GameObject* bucket = characterBucket.get();
    const glm::vec3 foot = bucket != nullptr ? bucket->transform().position() : transform().position();
    const size_t meshes =
        collectables.size() > kMaxFallenCoinBodies ? collectables.size() - kMaxFallenCoinBodies : 0;

    // The coins dropping as meshes look for the ground first, while no fallen coin is solid yet.
    for (size_t i = 0; i < collectables.size(); ++i) {
        GameObject* coin = collectables[i].get();
        if (coin == nullptr) continue;
        coin->transform().SetParent(nullptr, true);
        if (auto* box = coin->GetComponent<BoxCollider>()) {
            box->SetCenter(glm::vec3(0.0f));
            const glm::vec3 size = box->size();
            box->SetSize(glm::vec3(size.x, kFallenCoinThickness, size.z));
            box->SetIsTrigger(false);
        }
        if (i >= kMaxFallenCoinBodies) DropAsMesh(*coin, i - kMaxFallenCoinBodies, meshes, foot);
    }
    for (size_t i = 0; i < collectables.size() && i < kMaxFallenCoinBodies; ++i) {
        GameObject* coin = collectables[i].get();
        if (coin == nullptr) continue;
        // The body first, so that the colliders coming back become its shape at once.
        auto* body = coin->GetComponent<Rigidbody>();
        if (body == nullptr) body = &coin->AddComponent<Rigidbody>();
        body->SetDamping(kFallenLinearDamping, kFallenAngularDamping);
        body->SetSleepThresholds(kFallenLinearSleep, kFallenAngularSleep);
        SetCollidersEnabled(*coin, true);
        falling_.push_back(Falling{body});
    }
    if (!falling_.empty()) freezing_ = StartCoroutine(FreezeAtRest());
}

void CharacterCollectableHandler::DropAsMesh(GameObject& coin, size_t index, size_t count, glm::vec3 foot) {
    Transform& t = coin.transform();
    const glm::vec3 from = t.position();
    const float share = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float radius = kScatterRadius * std::sqrt(share);
    const float angle = kGoldenAngleRadians * static_cast<float>(index);
    const glm::vec2 spot(foot.x + radius * std::cos(angle), foot.z + radius * std::sin(angle));
    const glm::vec3 origin(spot.x, foot.y + kGroundSearchHeight, spot.y);

    // Only what stays put is ground: the runner's body and its backpack are falling too.
    RaycastHit hit;
    const bool ground = Physics::RaycastStatic(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit);
    glm::vec3 to(spot.x, 0.0f, spot.y);
    if (ground) {
        to.y = std::min(hit.point.y + kFallenCoinHalfThickness, from.y);
    } else {
        // Nothing below: it falls out of the world, as a body would.
        const PhysicsSystem* physics = PhysicsSystem::Current();
        to.y = (physics != nullptr ? physics->killPlaneHeight : from.y) - 1.0f;
    }
    const float duration = std::sqrt(2.0f * std::max(from.y - to.y, kShortestFall) / kGravity);
    TweenHandle fall = Tween::Move(t, to, duration).SetEase(Ease::InQuad);
    Tween::Rotate(t,
                  glm::vec3(0.0f, std::fmod(kGoldenAngleDegrees * static_cast<float>(index), 360.0f), 0.0f),
                  duration)
        .SetEase(Ease::Linear);
    if (!ground)
        fall.OnComplete([ref = Ref<GameObject>(&coin)] {
            if (GameObject* gone = ref.get()) gone->SetActive(false);
        });
}

Task CharacterCollectableHandler::FreezeAtRest() {
    while (!falling_.empty()) {
        co_await NextFrame();
        const float dt = Time::deltaTime();
        std::erase_if(falling_, [&](Falling& falling) {
            Rigidbody* body = falling.body.get();
            // Gone, or taken out of the world below the kill plane.
            if (body == nullptr || !body->isActiveAndEnabled()) return true;
            const bool slow = glm::length(body->velocity()) < body->linearSleepThreshold() &&
                              glm::length(body->angularVelocity()) < body->angularSleepThreshold();
            falling.stillSeconds = slow ? falling.stillSeconds + dt : 0.0f;
            if (!body->IsSleeping() && falling.stillSeconds < kStillSeconds) return false;
            body->gameObject().scene().Destroy(*body);
            return true;
        });
    }
}

}  // namespace hh
