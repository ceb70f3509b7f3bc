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
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameStartEvent, this, &CustomAnalytics::GameStart);
    subscriptions_.Add(&links.LevelCompleteEvent, this, &CustomAnalytics::LevelComplete);
    subscriptions_.Add(&links.GameOverEvent, this, &CustomAnalytics::GameOver);
    subscriptions_.Add(&links.CustomAnalyticsEvent, this, &CustomAnalytics::CustomAnalyticsFunction);
}

void CustomAnalytics::GameStart() {
    if (gameStart) return;
    gameStart = true;
    if (g_client != nullptr) g_client->GameStarted(kGameStartLabel);
}

void CustomAnalytics::LevelComplete(float /*value*/) { Finish(true); }

void CustomAnalytics::GameOver(float /*value*/) { Finish(false); }

// The first caller wins: a GameOver that arrives after LevelComplete is dropped here.
void CustomAnalytics::Finish(bool completed) {
    // A run reports completed or failed, never both.
    if (levelcomplete) return;
    levelcomplete = true;
    if (g_client != nullptr) g_client->GameFinished(completed, 0.0f, FinishLabel());
}

std::string CustomAnalytics::FinishLabel() const {
    // Without a key store the wallet reads as an absent one: no digits.
    std::string label = kCoinsLabel;
    label += links.gameKeys.GetCoins();
    return label;
}

void CustomAnalytics::CustomAnalyticsFunction(const std::string& value) {
    if (g_client != nullptr) g_client->CustomEvent(value);
}

}  // namespace hh
