#pragma once
// The figures on the outcome pop-ups: the wallet when the run began is noted at the run start; when
// the completion pop-up shows, it gets the coins this run banked and the wallet, and when the failure
// pop-up shows, the coins that were lost with the runner's pile.

#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class Text;

class RunOutcomeFigures : public Component {
  public:
    DelegateEventAsset* GameStartEvent = nullptr;                   // handled
    DelegateEventAsset* LevelCompletePopUpAppearedEvent = nullptr;  // handled
    DelegateEventAsset* GameOverPopUpAppearedEvent = nullptr;       // handled
    DelegateEventThatReturnObjectAsset* getMeCurrentSelectedPlayerEvent = nullptr;
    GameKeysAsset* gameKeys = nullptr;
    Ref<Text> bankedText;  // completion: "+12"
    Ref<Text> walletText;  // completion: "WALLET 1.2 K"
    Ref<Text> lostText;    // failure: "12 COINS LOST"
    std::string walletAtStart;

    void NoteRunStart();
    void ShowCompletion();
    void ShowFailure();

    void OnEnable() override;

  private:
    [[nodiscard]] int CarriedCoins() const;
    Subscriptions subscriptions_;
};

}  // namespace hh
