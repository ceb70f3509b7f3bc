#pragma once
// The analytics service as the game sees it: three reports, none of which answers anything. A client
// decides where the reports go (a local file, a test's recorder); nothing here leaves the machine.

#include <string_view>

namespace hh {

class AnalyticsClient {
  public:
    virtual ~AnalyticsClient() = default;

    // A run started, under a level label.
    virtual void GameStarted(std::string_view levelLabel) = 0;
    // A run ended, completed or not, with a score and a level label; no extra properties.
    virtual void GameFinished(bool completed, float score, std::string_view levelLabel) = 0;
    // A named event; no extra properties, event type or provider selection.
    virtual void CustomEvent(std::string_view eventName) = 0;
};

}  // namespace hh
