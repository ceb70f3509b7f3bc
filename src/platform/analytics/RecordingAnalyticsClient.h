/*
 * Keeps reports in memory as plain values that can be compared and printed. Each report method
 * appends one AnalyticsCall to a shared list, which Calls exposes and Clear empties.
 */
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsClient.h"

namespace hh {

enum class AnalyticsOperation { GameStarted, GameFinished, CustomEvent };

// One report as it reached the client. `text` is the level label or the event name.
struct AnalyticsCall {
    AnalyticsOperation operation = AnalyticsOperation::CustomEvent;
    std::string text;
    bool completed = false;  // game finished only
    float score = 0.0f;      // game finished only

    // Compares every field, with the score matched exactly and no tolerance.
    friend bool operator==(const AnalyticsCall&, const AnalyticsCall&) = default;
    friend std::ostream& operator<<(std::ostream& os, const AnalyticsCall& call) {
        switch (call.operation) {
            case AnalyticsOperation::GameStarted:
                return os << "GameStarted(" << call.text << ")";
            case AnalyticsOperation::GameFinished:
                // Prints in the order of the method's parameters, which differs from the order of
                // the fields.
                return os << "GameFinished(" << (call.completed ? "true" : "false") << ", " << call.score
                          << ", " << call.text << ")";
            case AnalyticsOperation::CustomEvent:
                return os << "CustomEvent(" << call.text << ")";
        }
        return os;
    }
};

// Remembers every report, in the order they came, for tests.
class RecordingAnalyticsClient final : public AnalyticsClient {
  public:
    void GameStarted(std::string_view levelLabel) override {
        // The view is copied into a string because its characters may not outlive the call. The
        // fields left out keep their defaults, so an expected call written the same way compares
        // equal.
        calls_.push_back({AnalyticsOperation::GameStarted, std::string(levelLabel)});
    }
    void GameFinished(bool completed, float score, std::string_view levelLabel) override {
        calls_.push_back({AnalyticsOperation::GameFinished, std::string(levelLabel), completed, score});
    }
    void CustomEvent(std::string_view eventName) override {
        calls_.push_back({AnalyticsOperation::CustomEvent, std::string(eventName)});
    }

    // Refers to the live list: later reports and Clear show through it, so copy it to keep a
    // snapshot.
    [[nodiscard]] const std::vector<AnalyticsCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

  private:
    std::vector<AnalyticsCall> calls_;
};

}  // namespace hh
