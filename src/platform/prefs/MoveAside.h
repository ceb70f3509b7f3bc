#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace hh {

// Renames `file` to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time of `now`) in the same folder,
// adding "-2", "-3" ... when that name is taken, so that nothing is ever overwritten. SQLite's
// companion files ("<name>-wal", "<name>-shm") move with it and keep their pairing, so the moved
// database can still be opened as it was. Returns the new path, or nothing with `*error` set.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                             std::chrono::system_clock::time_point now,
                                                             std::string* error);

}  // namespace hh
