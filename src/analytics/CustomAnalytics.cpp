#include "analytics/CustomAnalytics.h"

#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/analytics/AnalyticsClient.h"

namespace hh {

namespace {
AnalyticsClient* g_client = nullptr;
}  // namespace

void CustomAnalytics::SetClient(AnalyticsClient* client) { g_client = client; }

AnalyticsClient* CustomAnalytics::client() { return g_client; }

void CustomAnalytics::OnEnable() {
    // Once for the component's life: activating it again must not double the reports.
    if (subscribed_) return;
    subscribed_ = true;
    if (GameStartEvent != nullptr) GameStartEvent->Subscribe(this, &CustomAnalytics::GameStart);
    if (LevelCompleteEvent != nullptr) LevelCompleteEvent->Subscribe(this, &CustomAnalytics::LevelComplete);
    if (GameOverEvent != nullptr) GameOverEvent->Subscribe(this, &CustomAnalytics::GameOver);
    if (CustomAnalyticsEvent != nullptr)
        CustomAnalyticsEvent->Subscribe(this, &CustomAnalytics::CustomAnalyticsFunction);
}

void CustomAnalytics::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameStartEvent != nullptr) GameStartEvent->Unsubscribe(this, &CustomAnalytics::GameStart);
    if (LevelCompleteEvent != nullptr) LevelCompleteEvent->Unsubscribe(this, &CustomAnalytics::LevelComplete);
    if (GameOverEvent != nullptr) GameOverEvent->Unsubscribe(this, &CustomAnalytics::GameOver);
    if (CustomAnalyticsEvent != nullptr)
        CustomAnalyticsEvent->Unsubscribe(this, &CustomAnalytics::CustomAnalyticsFunction);
}

void CustomAnalytics::GameStart() {
    if (gameStart) return;
    gameStart = true;
    if (g_client != nullptr) g_client->GameStarted(kGameStartLabel);
}

void CustomAnalytics::LevelComplete(float /*value*/) { Finish(true); }

void CustomAnalytics::GameOver(float /*value*/) { Finish(false); }

void CustomAnalytics::Finish(bool completed) {
    // A run reports completed or failed, never both.
    if (levelcomplete) return;
    levelcomplete = true;
    if (g_client != nullptr) g_client->GameFinished(completed, 0.0f, FinishLabel());
}

std::string CustomAnalytics::FinishLabel() const {
    // Without a key store the wallet reads as an absent one: no digits.
    std::string label = kCoinsLabel;
    if (gameKeys != nullptr) label += gameKeys->GetCoins();
    return label;
}

void CustomAnalytics::CustomAnalyticsFunction(const std::string& value) {
    if (g_client != nullptr) g_client->CustomEvent(value);
}

}  // namespace hh
