#include "track/LevelCompleteDetection.h"

#include <string>

#include "core/BoolAsset.h"
#include "core/DelegateWithFloatAndBoolAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/Tags.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {

void LevelCompleteDetection::OnTriggerEnter(Collider& other) {
    if (stop || characterReturningCause == nullptr || !characterReturningCause->value) return;
    if (!other.CompareTag(Tags::Player)) return;
    // Only the runner itself carries the pile; a detached part of it leaves the line armed.
    const auto* pile = other.gameObject().GetComponent<CharacterCollectableHandler>();
    if (pile == nullptr) return;
    stop = true;

    // The haul and whatever the listeners to the completion keep of it (the day's best) are one
    // commit: a kill between them would bank the coins and lose the record, or the other way round.
    auto bank = [&] {
        if (GameKeys != nullptr)
            GameKeys->SetCoins(CurrencyData::AddCurrency(GameKeys->GetCoins(),
                                                         std::to_string(pile->GetCollectablesLength())));
        if (CallToUpdateCoinsEvent != nullptr && CallToUpdateCoinsEvent->HasSubscribers()) {
            CallToUpdateCoinsEvent->Raise(0.0f, true);
        }
        if (LevelCompleteEvent != nullptr && LevelCompleteEvent->HasSubscribers())
            LevelCompleteEvent->Raise(0.0f);
    };
    if (GameKeys != nullptr) {
        (void)GameKeys->Batch(bank);
    } else {
        bank();
    }

    Transform& runner = other.transform();
    (void)Tween::Pause(runner);
    const glm::vec3 p = runner.position();
    Tween::Move(runner, glm::vec3(p.x, 0.0f, p.z), kSettleTime).SetEase(Ease::Linear);
}

}  // namespace hh
