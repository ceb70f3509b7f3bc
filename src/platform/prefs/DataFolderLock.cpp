#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hh {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error, bool* busy) {
    if (busy) *busy = false;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC: a child the game starts must not inherit the claim.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = fmt::format(
                "cannot open the lock file {}: {}. Make sure the folder is writable, or "
                "choose another data folder.",
                file.string(), std::strerror(errno));
        return nullptr;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            if (busy) *busy = true;
            if (error)
                *error = fmt::format(
                    "another copy of the game is using {}. Close the other copy, or choose another data "
                    "folder.",
                    folder.string());
            return nullptr;
        }
        if (why == ENOLCK || why == EOPNOTSUPP) {
            // A file system without locks (some network shares): play on, unguarded, rather than not at all.
            fmt::print(stderr,
                       "The data folder {} cannot be locked ({}); do not start a second copy on it.\n",
                       folder.string(), std::strerror(why));
            return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
        }
        if (error) *error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(why));
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor releases the lock; the file stays, harmless to the next start.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace hh
