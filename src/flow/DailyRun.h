#pragma once
// The DAILY button of the main menu and the run on the course of the day.
//
// Pressing DAILY with energy marks the day's course for the next gameplay scene and reloads it: the
// course builds itself from the date's seed, and this component's Start starts the run as Play would
// (the same energy spent, the same 0.6 s delay). Without energy the press goes to the run starter,
// which shows the no-energy tip. A run on the day's course that comes home keeps its haul as the day's
// best when it beats it; the menu shows today's best under the button.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

class Button;
class DailyCourseAsset;
class GameKeysAsset;
class PlayerSelectionManager;
class Text;

class DailyRun : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DailyCourseAsset& dailyCourse;
        GameKeysAsset& gameKeys;
        DelegateEventAsset& GameStartEvent;
        DelegateWithTimeEventAsset& LevelCompleteEvent;
        DelegateWithTimeEventAsset& GameOverEvent;
        DelegateEventThatReturnObjectAsset& getMeCurrentSelectedPlayerEvent;
    };
    explicit DailyRun(const Links& links) : links(links) {}

    const Links links;
    Ref<Button> DailyButton;
    Ref<Button> PlayButton;  // DAILY shows only where Play does (an owned character)
    Ref<Text> BestText;
    Ref<PlayerSelectionManager> playerSelectionManager;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // DAILY pressed.
    void Press();

  private:
    void GameStarted();
    void LevelCompleted(float time);
    void GameOver(float time);
    void ShowBest();

    Subscriptions subscriptions_;
    bool startsDaily_ = false;  // this scene was loaded for the day's run
};

}  // namespace hh
