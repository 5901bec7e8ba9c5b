#pragma once

#include <filesystem>
#include <string>

namespace eng {

// An exclusive lock on a data folder, held from Acquire() until the object goes (or the
// process ends, when the system drops it on its own). Only one running game may use a
// data folder: two would each save over the other's progress. The lock is taken on the
// folder itself, so it needs no file of its own and works on a folder that cannot be
// written; a folder that can be written but not read is locked through the file
// kLockFileName inside it. It is not passed on to programs the game starts.
class DataFolderLock {
  public:
    static constexpr const char* kLockFileName = ".mergejar.lock";

    enum class State {
        // This process holds the folder.
        Held,
        // Another running process holds the folder.
        InUse,
        // The folder could not be opened or locked; `Error()` says why.
        Failed,
    };

    // Tries once, without waiting.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Error() const { return error_; }

  private:
    DataFolderLock(std::filesystem::path folder, int descriptor, State state, std::string error);
    void Release() noexcept;

    std::filesystem::path folder_;
    int descriptor_ = -1;
    State state_ = State::Failed;
    std::string error_;
};

}  // namespace eng
