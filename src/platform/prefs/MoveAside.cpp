/*
 * Moves a database out of the way by picking a free name, renaming the main file and then renaming
 * its companions to match. Failures are returned as text instead of thrown. When a companion
 * cannot be moved, the main file already has its new name.
 */
#include "platform/prefs/MoveAside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <system_error>

namespace hh {
namespace {

constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};
constexpr int kMaxAttempts = 1000;

// A candidate is taken if it or one of its companion names exists, or the moved group could not
// share one stem. symlink_status does not follow links, so a dangling link counts as taken too.
bool NameTaken(const std::filesystem::path& candidate) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = candidate;
        // Appends to the file name itself; the / operator would start a new path component.
        companion += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ignored))) return true;
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point now,
                                               std::string* error) {
    const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(now));
    const std::string stem = fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", file.filename().string(), local);

    std::filesystem::path target;
    for (int attempt = 1; attempt <= kMaxAttempts && target.empty(); ++attempt) {
        // The first attempt uses the plain stem, the second adds "-2", and the last possible one
        // adds "-1000".
        std::filesystem::path candidate =
            file.parent_path() / (attempt == 1 ? stem : fmt::format("{}-{}", stem, attempt));
        if (!NameTaken(candidate)) target = std::move(candidate);
    }
    if (target.empty()) {
        if (error)
            *error =
                fmt::format("no free name to move {} aside; clear out old .corrupt files", file.string());
        return std::nullopt;
    }

    std::error_code failure;
    std::filesystem::rename(file, target, failure);
    if (failure) {
        if (error) {
            *error = fmt::format("could not move {} aside to {}: {}", file.string(), target.string(),
                                 failure.message());
        }
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = target;
        to += suffix;
        std::error_code ignored;
        // Companions are often absent, which is no failure.
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ignored))) {
            std::filesystem::rename(from, to, failure);
            if (failure) {
                // A stale log left beside the fresh store would be replayed into it.
                if (error)
                    *error = fmt::format("could not move {} aside: {}", from.string(), failure.message());
                return std::nullopt;
            }
        }
    }
    return target;
}

}  // namespace hh
