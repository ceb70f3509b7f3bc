#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace hh {

// Claims a data folder for this process alone: an exclusive OS lock (flock) on a lock file in the
// folder, held until the lock object goes. The kernel drops the lock when the process ends however it
// ends, so a lock file left behind by a killed copy never blocks the next start.
class DataFolderLock {
  public:
    // Name of the lock file inside the data folder.
    static constexpr const char* kFileName = "haulhome.lock";

    // Takes the lock of `folder`, creating the folder and the file as needed. Returns nullptr and sets
    // `*error` when another process holds it ("another copy of the game is using DIR") or when the
    // file cannot be opened; `*busy` (when given) tells the two apart.
    [[nodiscard]] static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                                 std::string* error, bool* busy = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace hh
