/*
 * Writes game reports to a local file as lines of JSON. A report method collects its arguments,
 * Line wraps them with the time and the operation's name, and Append rotates the file when it is
 * full, then writes and flushes. They share the open stream, the byte count of the current file
 * and the writing flag, which Stop clears on a failure so that later reports are dropped. There is
 * no locking, so calls must not overlap between threads.
 */
#include "platform/analytics/JsonlAnalyticsClient.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace hh {

namespace {

using Json = nlohmann::ordered_json;

// Stream operations need not set errno, and the system's text for 0 would read like a success.
std::string ErrorText(int error) {
    return error != 0 ? std::error_code(error, std::generic_category()).message() : "unknown error";
}

}  // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path file, JsonlAnalyticsSettings settings)
    : path_(std::move(file)), settings_(std::move(settings)) {
    // Filled in before any report can ask for the time, since calling an empty std::function
    // throws.
    if (!settings_.now) settings_.now = [] { return std::chrono::system_clock::now(); };
    if (!Open(std::ios::app)) return;
    std::error_code failure;
    // Lines of earlier sessions count towards the limit too. A size that cannot be read is taken
    // as 0.
    const std::uintmax_t size = std::filesystem::file_size(path_, failure);
    bytes_ = failure ? 0 : size;
    // A file whose last line was cut short (a kill mid-write, an edit) ends without a newline: the
    // first report of this session must not be glued onto it.
    if (bytes_ > 0) {
        // `out_` can only write, so a second stream reads the last byte. Seeking to one before the
        // end needs a file that is not empty, and `byte` starts as a newline so that a failed read
        // adds nothing.
        std::ifstream last(path_, std::ios::binary);
        last.seekg(-1, std::ios::end);
        char byte = '\n';
        if (last.get(byte) && byte != '\n') {
            out_ << '\n';
            out_.flush();
            ++bytes_;
        }
    }
}

// Only the last extension is split off: "a.b.jsonl" gives "a.b.1.jsonl".
std::filesystem::path JsonlAnalyticsClient::RotatedPath(const std::filesystem::path& file) {
    std::filesystem::path rotated = file;
    rotated.replace_filename(file.stem().string() + ".1" + file.extension().string());
    return rotated;
}

bool JsonlAnalyticsClient::Open(std::ios::openmode mode) {
    errno = 0;
    out_.open(path_, std::ios::out | std::ios::binary | mode);
    // Copied at once, because later calls may change errno before the message is built.
    const int error = errno;
    writing_ = out_.is_open();
    if (!writing_) Stop(fmt::format("cannot open the analytics file {}", path_.string()), ErrorText(error));
    return writing_;
}

void JsonlAnalyticsClient::Stop(std::string_view what, std::string_view reason) {
    writing_ = false;
    if (out_.is_open()) out_.close();
    const std::string message = fmt::format(
        "haulhome: {}: {}; analytics are off for this session (use a writable data folder)\n", what, reason);
    std::fputs(message.c_str(), stderr);
}

std::string JsonlAnalyticsClient::TimeText() const {
    using namespace std::chrono;
    // Within the years a timestamp can be written in (and the clock's own range stays clear of
    // overflow when rounded down to the second).
    static const system_clock::time_point kEarliest = sys_days{year{1970} / January / 1};
    static const system_clock::time_point kLatest = sys_days{year{2200} / January / 1};
    const system_clock::time_point now = std::clamp(settings_.now(), kEarliest, kLatest);
    // Rounds down, and the clamp rules out times before 1970, so the remainder is 0 to 999 ms and
    // fits three digits: 9.045 s becomes "09" and "045".
    const auto whole = floor<seconds>(now);
    const auto millis = duration_cast<milliseconds>(now - whole).count();
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(system_clock::to_time_t(whole)), millis);
}

bool JsonlAnalyticsClient::Rotate() {
    // Closed before the rename, so that the new lines go to a new file and not through the old
    // handle.
    out_.close();
    std::error_code failure;
    std::filesystem::rename(path_, RotatedPath(path_), failure);
    if (failure) {
        Stop(fmt::format("cannot move the full analytics file {} to {}", path_.string(),
                         RotatedPath(path_).string()),
             failure.message());
        return false;
    }
    bytes_ = 0;
    return Open(std::ios::trunc);
}

void JsonlAnalyticsClient::Append(const std::string& line) {
    if (!writing_) return;
    // The extra byte is the newline. With a limit of 100 and 90 bytes written, a line of 9 still
    // fits (90 + 10 = 100), while one of 10 causes a rotation first.
    const std::uintmax_t size = line.size() + 1;
    // A line longer than the limit still gets a file of its own rather than being lost.
    if (bytes_ > 0 && bytes_ + size > settings_.maxBytes && !Rotate()) return;
    errno = 0;
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        const int error = errno;
        Stop(fmt::format("cannot write the analytics file {}", path_.string()), ErrorText(error));
        return;
    }
    bytes_ += size;
}

namespace {

// The ordered JSON type keeps the members as inserted. An indent of -1 puts everything on one
// line, and newlines inside texts are escaped, so a report cannot spread over two lines.
std::string Line(const std::string& time, const char* operation, Json arguments) {
    Json line = Json::object();
    line["time"] = time;
    line["operation"] = operation;
    line["arguments"] = std::move(arguments);
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void JsonlAnalyticsClient::GameStarted(std::string_view levelLabel) {
    // Append tests this as well; leaving here saves building a line that would be dropped.
    if (!writing_) return;
    Json arguments = Json::object();
    arguments["levelLabel"] = levelLabel;
    Append(Line(TimeText(), "GameStarted", std::move(arguments)));
}

void JsonlAnalyticsClient::GameFinished(bool completed, float score, std::string_view levelLabel) {
    if (!writing_) return;
    Json arguments = Json::object();
    arguments["completed"] = completed;
    arguments["score"] = score;
    arguments["levelLabel"] = levelLabel;
    arguments["properties"] = nullptr;
    Append(Line(TimeText(), "GameFinished", std::move(arguments)));
}

void JsonlAnalyticsClient::CustomEvent(std::string_view eventName) {
    if (!writing_) return;
    Json arguments = Json::object();
    arguments["eventName"] = eventName;
    arguments["properties"] = nullptr;
    arguments["eventType"] = nullptr;
    arguments["provider"] = nullptr;
    Append(Line(TimeText(), "CustomEvent", std::move(arguments)));
}

}  // namespace hh
