#pragma once
// The first-launch lessons. While the key store's tutorial flag is clear, the scene starts a run by
// itself; at the course's tutorial trigger the game freezes (time scale 0) with the jump hint until the
// jump button is let go, and one second of game time later it freezes again with the turn-back hint
// until turn back is pressed. Every turn-back press stores the flag, so later launches start at the
// main menu with the retry button.
//
// The tutorial lifts only a freeze it set itself: a jump release or a turn-back press at any other
// time leaves the time scale alone, so it never undoes a pause.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Button;
class GameKeysAsset;
class PlayerSelectionManager;

class TutorialManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
        DelegateEventAsset& CheckJumpTutorialEvent;      // handled
        DelegateEventAsset& StopJumpTutorialEvent;       // handled
        DelegateEventAsset& CheckTurnBackTutorialEvent;  // handled
        DelegateEventAsset& StopTurnBackTutorialEvent;   // handled
    };
    explicit TutorialManager(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kTurnBackHintDelay = 1.0f;  // game seconds from the jump to the next hint

    Ref<GameObject> JumpTutorial;
    Ref<GameObject> TurnBackJumpTutotial;
    Ref<GameObject> JumpButton;
    Ref<GameObject> JumpParent;
    Ref<Button> PlayButton;
    // The menu, hidden at once when the first run starts by itself, so that it never flashes up.
    Ref<GameObject> MainMenuDialogue;
    Ref<Button> RetryButton;
    Ref<PlayerSelectionManager> playerSelectionManager;
    bool jump = false;         // the jump lesson is done
    bool turnback = false;     // the turn-back lesson is done
    bool preTurnback = false;  // the turn-back hint has been shown

    // The tutorial trigger was entered: the jump hint, frozen.
    void CheckJumpTutorial();
    // The jump button was let go.
    void TurnoffJumpTutorial();
    // The turn-back hint, frozen.
    void CheckTurnBackTutorial();
    // Turn back was pressed: the tutorial is finished for good.
    void TurnoffTurnBackTutorial();

    [[nodiscard]] bool frozen() const { return frozen_; }

    void OnEnable() override;
    void Start() override;

  private:
    [[nodiscard]] bool Finished() const;
    void Freeze();
    void Unfreeze();
    Task TurnBackTutorialRoutine(float time);

    TaskHandle turnBackHint_;
    bool frozen_ = false;  // the time scale is 0 because of a hint
    Subscriptions subscriptions_;
};

}  // namespace hh
