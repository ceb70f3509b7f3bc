#include "run/CharacterCollectableHandler.h"

#include <algorithm>

#include "character/PlayerCredentialsAsset.h"
#include "core/DelegateEventWithObjectAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/My_Vibration.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "run/CoinInfo.h"

namespace hh {

namespace {
constexpr float kPileStep = 0.069f;
constexpr float kFallenCoinThickness = -0.05f;  // box sizes count by magnitude
constexpr int64_t kPickupPulse = 7;
constexpr int kMaxChimeStep = 64;
}  // namespace

void CharacterCollectableHandler::Awake() { collectables.clear(); }

void CharacterCollectableHandler::OnEnable() {
    // Once for the component's life: activating the runner again must not send every coin twice.
    if (subscribed_) return;
    subscribed_ = true;
    if (LevelCompleteEvent != nullptr)
        LevelCompleteEvent->Subscribe(this, &CharacterCollectableHandler::LevelComplete);
    if (GameOverEvent != nullptr) GameOverEvent->Subscribe(this, &CharacterCollectableHandler::GameOver);
}

void CharacterCollectableHandler::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (LevelCompleteEvent != nullptr)
        LevelCompleteEvent->Unsubscribe(this, &CharacterCollectableHandler::LevelComplete);
    if (GameOverEvent != nullptr) GameOverEvent->Unsubscribe(this, &CharacterCollectableHandler::GameOver);
}

void CharacterCollectableHandler::OnTriggerEnter(Collider& other) {
    if (playerCredentialsAsset == nullptr) return;
    GameObject& coin = other.gameObject();
    if (!coin.CompareTag(Tags::Coin)) return;

    coin.tag = std::string(Tags::Un);
    if (GameObject* bucket = characterBucket.get()) {
        Transform& t = coin.transform();
        t.SetParent(&bucket->transform(), false);
        glm::vec3 place(0.0f);
        // The last coin may have been taken away since (by the fly-in); the pile then restarts at its foot.
        if (!collectables.empty()) {
            if (GameObject* last = collectables.back().get())
                place.y = last->transform().localPosition().y + kPileStep;
        }
        t.SetLocalPosition(place);
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    collectables.emplace_back(&coin);
    playerCredentialsAsset->playerCredentials.StrengthOfHoldingCoins += 1;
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
        if (SendCoinWithAnimationEvent != nullptr && SendCoinWithAnimationEvent->HasSubscribers())
            SendCoinWithAnimationEvent->Raise(coin);
    }
}

void CharacterCollectableHandler::GameOver(float /*time*/) {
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
        if (coin->GetComponent<Rigidbody>() == nullptr) coin->AddComponent<Rigidbody>();
    }
}

}  // namespace hh
