#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsClient.h"

namespace hh {

struct JsonlAnalyticsSettings {
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    // The file is set aside before a line would take it past this size.
    std::uintmax_t maxBytes = kDefaultMaxBytes;
    // The wall clock stamped on each line; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> now;
};

// Keeps the reports in a local file, one JSON object per line, each line flushed as it is written:
//
//   {"time":"2024-03-05T07:08:09.045Z","operation":"GameStarted","arguments":{"levelLabel":"GameStart"}}
//   {"time":…,"operation":"GameFinished","arguments":{"completed":true,"score":0.0,"levelLabel":"Coins12","properties":null}}
//   {"time":…,"operation":"CustomEvent","arguments":{"eventName":"Buy_Hat_Id_3","properties":null,"eventType":null,"provider":null}}
//
// The time is UTC with milliseconds. The arguments are those of the service's operations in their
// order; the ones the game never gives are null. Texts are written as they come; bytes that are not
// UTF-8 become U+FFFD, so every line stays valid JSON.
//
// Bounded: when a line would take the file past `maxBytes`, the file is renamed to its rotated name
// ("analytics.jsonl" to "analytics.1.jsonl", replacing an older one) and a new file begun, so the two
// files together never hold much more than twice the limit.
//
// A file that cannot be opened, written or rotated is not an error of the game: a message on stderr
// says what failed, and from then on the client drops every report.
class JsonlAnalyticsClient final : public AnalyticsClient {
  public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Appends to `file`, creating it when absent (its folder must exist).
    explicit JsonlAnalyticsClient(std::filesystem::path file, JsonlAnalyticsSettings settings = {});

    void GameStarted(std::string_view levelLabel) override;
    void GameFinished(bool completed, float score, std::string_view levelLabel) override;
    void CustomEvent(std::string_view eventName) override;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // False once the file could not be opened, written or rotated.
    [[nodiscard]] bool isWriting() const { return writing_; }
    // Where a full file is moved: "dir/analytics.jsonl" gives "dir/analytics.1.jsonl".
    [[nodiscard]] static std::filesystem::path RotatedPath(const std::filesystem::path& file);

  private:
    void Append(const std::string& line);
    bool Open(std::ios::openmode mode);
    bool Rotate();
    void Stop(std::string_view what, std::string_view reason);
    [[nodiscard]] std::string TimeText() const;

    std::filesystem::path path_;
    JsonlAnalyticsSettings settings_;
    std::ofstream out_;
    std::uintmax_t bytes_ = 0;  // the size of the current file
    bool writing_ = false;
};

}  // namespace hh
