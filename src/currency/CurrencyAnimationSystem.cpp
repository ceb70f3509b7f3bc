#include "currency/CurrencyAnimationSystem.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace hh {

void CurrencyAnimationSystem::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.SendCoinWithAnimationEvent, this, &CurrencyAnimationSystem::ShowCoinAnimation);
}

void CurrencyAnimationSystem::ShowCoinAnimation(GameObject* coin) {
    GameObject* parent = Parent.get();
    if (coin == nullptr || parent == nullptr) return;
    Transform& t = coin->transform();
    (void)Tween::Pause(t);
    coin->SetActive(true);
    t.SetParent(&parent->transform(), true);

    Tween::LocalMove(t, glm::vec3(0.0f), kFlightTime).SetDelay(total).SetEase(Ease::Linear);
    Tween::LocalRotate(t, glm::vec3(90.0f, 0.0f, 0.0f), kFlightTime).SetDelay(total).SetEase(Ease::Linear);
    Tween::Scale(t, kScaleInCounter, kGrowTime).SetDelay(total).SetEase(Ease::Linear);
    // Raised after the tweens took the old value, so the wait below includes one extra delay: with
    // the defaults the first coin flies from 0 to 1 s and is hidden at 0.05 + 1.25 = 1.3 s.
    total += delay;
    StartCoroutine(CoinEndRoutine(Ref<GameObject>(coin), total + kEndWait));
}

Task CurrencyAnimationSystem::CoinEndRoutine(Ref<GameObject> coin, float time) {
    co_await WaitForSeconds(time);
    // The coin may have gone with its scene object in the meantime.
    if (GameObject* c = coin.get()) c->SetActive(false);
}

}  // namespace hh
