#include "run/HomeArrival.h"

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "currency/Wallet.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {

void HomeArrival::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(HomeLineCrossedEvent, this, &HomeArrival::Crossed);
}

void HomeArrival::Crossed(GameObject* crosser) {
    if (arrived || crosser != &gameObject() || gameState == nullptr || !gameState->returning) return;
    // Only the runner itself carries the pile.
    const auto* pile = gameObject().GetComponent<CharacterCollectableHandler>();
    if (pile == nullptr) return;
    arrived = true;

    if (wallet != nullptr) wallet->Bank(pile->GetCollectablesLength());
    if (LevelCompleteEvent != nullptr && LevelCompleteEvent->HasSubscribers())
        LevelCompleteEvent->Raise(0.0f);

    Transform& runner = transform();
    (void)Tween::Pause(runner);
    const glm::vec3 p = runner.position();
    Tween::Move(runner, glm::vec3(p.x, 0.0f, p.z), kSettleTime).SetEase(Ease::Linear);
}

}  // namespace hh
