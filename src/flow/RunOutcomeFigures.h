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
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& GameStartEvent;                   // handled
        DelegateEventAsset& LevelCompletePopUpAppearedEvent;  // handled
        DelegateEventAsset& GameOverPopUpAppearedEvent;       // handled
        DelegateEventThatReturnObjectAsset& getMeCurrentSelectedPlayerEvent;
        GameKeysAsset& gameKeys;
    };
    explicit RunOutcomeFigures(const Links& links) : links(links) {}

    const Links links;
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
