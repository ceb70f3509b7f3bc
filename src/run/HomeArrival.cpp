#include "run/HomeArrival.h"

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "currency/Wallet.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {

void HomeArrival::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.HomeLineCrossedEvent, this, &HomeArrival::Crossed);
}

void HomeArrival::Crossed(GameObject* crosser) {
    if (arrived || crosser != &gameObject() || !links.gameState.returning) return;
    // Only the runner itself carries the pile.
    const auto* pile = gameObject().GetComponent<CharacterCollectableHandler>();
    if (pile == nullptr) return;
    arrived = true;

    // The haul and whatever the listeners to the completion keep of it (the day's best) are one
    // commit: a kill between them would bank the coins and lose the record, or the other way round.
    auto bankAndAnnounce = [&] {
        links.wallet.Bank(pile->GetCollectablesLength());
        if (links.LevelCompleteEvent.HasSubscribers()) links.LevelCompleteEvent.Raise(0.0f);
    };
    if (links.wallet.gameKeys != nullptr) {
        (void)links.wallet.gameKeys->Batch(bankAndAnnounce);
    } else {
        bankAndAnnounce();
    }

    Transform& runner = transform();
    (void)Tween::Pause(runner);
    const glm::vec3 p = runner.position();
    Tween::Move(runner, glm::vec3(p.x, 0.0f, p.z), kSettleTime).SetEase(Ease::Linear);
}

}  // namespace hh
