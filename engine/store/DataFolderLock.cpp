/*
 * Takes a non-blocking flock on a folder and ties it to the life of one object. Acquire reports
 * its outcome through the state of the object it returns; an open descriptor is kept only with
 * State::Held, and -1 goes with the other two. Moves hand the descriptor over, so a single object
 * closes it.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES) {
        // A folder that may be written but not read cannot be opened itself: the lock is
        // taken on a file of its own inside it instead.
        descriptor = open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (descriptor < 0) {
        return DataFolderLock(folder, -1, State::Failed, std::strerror(errno));
    }
    int result = 0;
    // A signal can interrupt the call with EINTR, which says nothing about the lock, so it is
    // tried again.
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return DataFolderLock(folder, descriptor, State::Held, {});
    }
    // Saved before close(), which may change errno.
    const int failure = errno;
    close(descriptor);
    if (failure == EWOULDBLOCK) {
        return DataFolderLock(folder, -1, State::InUse, {});
    }
    return DataFolderLock(folder, -1, State::Failed, std::strerror(failure));
}

DataFolderLock::DataFolderLock(std::filesystem::path folder, int descriptor, State state,
                               std::string error)
    : folder_(std::move(folder)),
      descriptor_(descriptor),
      state_(state),
      error_(std::move(error)) {}

// The source is left with -1 and Failed, so its destructor closes nothing and it no longer reports
// the folder as held.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      state_(std::exchange(other.state_, State::Failed)),
      error_(std::move(other.error_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Drops the lock held so far before descriptor_ is overwritten; otherwise the old
        // descriptor would leak and keep its folder locked.
        Release();
        folder_ = std::move(other.folder_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        state_ = std::exchange(other.state_, State::Failed);
        error_ = std::move(other.error_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() noexcept {
    if (descriptor_ >= 0) {
        // Closing the only descriptor of the open folder drops its lock.
        close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace eng
