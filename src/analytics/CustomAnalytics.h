#pragma once
// The one component that reports to the analytics service: a run's start, its end (completed or
// failed, labelled with the wallet) and every custom event name sent on its channel, unchanged.
//
// Per life of the component (one load of its scene) it sends at most one start report and at most one
// finish report, the first of completion and failure. The service is the client installed at start-up;
// with none installed the reports go nowhere.

#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class AnalyticsClient;
class GameKeysAsset;

class CustomAnalytics : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& GameStartEvent;              // handled
        DelegateWithTimeEventAsset& LevelCompleteEvent;  // handled; the payload is not used
        DelegateWithTimeEventAsset& GameOverEvent;       // handled; the payload is not used
        DelegateWithStringAsset& CustomAnalyticsEvent;   // handled; the payload is the name
        GameKeysAsset& gameKeys;
    };
    explicit CustomAnalytics(const Links& links) : links(links) {}

    const Links links;
    static constexpr const char* kGameStartLabel = "GameStart";
    static constexpr const char* kCoinsLabel = "Coins";  // followed by the wallet text

    bool gameStart = false;      // the start report has been sent
    bool levelcomplete = false;  // a finish report has been sent

    void GameStart();
    void LevelComplete(float value);
    void GameOver(float value);
    void CustomAnalyticsFunction(const std::string& value);

    // The service every component reports to; null for none. Not owned: the caller keeps it alive
    // until it installs another one (or null).
    static void SetClient(AnalyticsClient* client);
    [[nodiscard]] static AnalyticsClient* client();

    void OnEnable() override;

  private:
    void Finish(bool completed);
    [[nodiscard]] std::string FinishLabel() const;

    Subscriptions subscriptions_;
};

}  // namespace hh
