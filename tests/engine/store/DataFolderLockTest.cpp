/*
 * Checks the lock that lets one holder at a time use a data folder. LockHoldingChild forks a real
 * process that takes the lock, reports the result through one pipe and waits on a second, so a
 * test can see what another process would see and choose when that process ends. Further tests
 * cover moving the lock, folders that cannot be opened and a folder that can be written but not
 * read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

#include "engine/store/DataFolderLock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedChild.h"

namespace eng {
namespace {

// A child process that takes the folder's lock, says so through a pipe and holds it until
// the pipe back to it closes.
class LockHoldingChild {
  public:
    explicit LockHoldingChild(const std::filesystem::path& folder) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The child closes its own copy of the release pipe's write end. If it kept that open,
            // its read below would never see the end of the pipe.
            close(ready[0]);
            close(release[1]);
            const DataFolderLock lock = DataFolderLock::Acquire(folder);
            const char state = lock.Held() ? 'H' : 'N';
            // The child leaves through _exit, so it runs no exit handlers and flushes no buffers
            // copied from the test process. Its lock goes with the process.
            if (write(ready[1], &state, 1) != 1) {
                _exit(3);
            }
            char ignored = 0;
            // Nothing is ever written to this pipe: the read blocks until the parent closes its
            // end, then returns 0.
            while (read(release[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        // With the parent's copy closed, the read below ends even if the child dies before
        // reporting or fork failed, and held_ stays false.
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char state = 0;
        // Waiting for the byte means the child has already tried the lock when the constructor
        // returns.
        held_ = read(ready[0], &state, 1) == 1 && state == 'H';
        close(ready[0]);
    }
    ~LockHoldingChild() { End(); }

    bool Held() const { return held_; }
    // Closes the pipe before waiting, as the child would otherwise never exit. Once waitpid
    // returns the process is gone and the lock can be taken again. The fields go back to -1, so
    // the destructor may call this a second time.
    void End() {
        if (releaseFd_ >= 0) {
            close(releaseFd_);
            releaseFd_ = -1;
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool held_ = false;
};

TEST(DataFolderLockTest, ASecondProcessIsRefusedUntilTheFirstEnds) {
    test::TempFolder folder;
    LockHoldingChild first(folder.Path());
    ASSERT_TRUE(first.Held());

    const DataFolderLock refused = DataFolderLock::Acquire(folder.Path());
    EXPECT_EQ(refused.state(), DataFolderLock::State::InUse);
    EXPECT_EQ(refused.Folder(), folder.Path());

    first.End();
    const DataFolderLock taken = DataFolderLock::Acquire(folder.Path());
    EXPECT_TRUE(taken.Held());
    // The lock is the folder's, not a path's: another spelling of it is refused too.
    LockHoldingChild second(folder.Path() / ".");
    EXPECT_FALSE(second.Held());
}

TEST(DataFolderLockTest, TheLockGoesWithItsObjectAndFollowsAMove) {
    test::TempFolder folder;
    {
        DataFolderLock lock = DataFolderLock::Acquire(folder.Path());
        ASSERT_TRUE(lock.Held());
        DataFolderLock moved = std::move(lock);
        EXPECT_TRUE(moved.Held());
        EXPECT_FALSE(lock.Held());
        // A refusal in another process shows that the move passed the lock on without releasing
        // it.
        LockHoldingChild other(folder.Path());
        EXPECT_FALSE(other.Held());
    }
    LockHoldingChild after(folder.Path());
    EXPECT_TRUE(after.Held());
}

TEST(DataFolderLockTest, AFolderThatCannotBeOpenedFailsWithItsReason) {
    test::TempFolder folder;
    test::WriteBytes(folder / "file", "not a folder");
    for (const std::filesystem::path& path : {folder / "missing", folder / "file"}) {
        SCOPED_TRACE(path.string());
        const DataFolderLock lock = DataFolderLock::Acquire(path);
        EXPECT_EQ(lock.state(), DataFolderLock::State::Failed);
        EXPECT_FALSE(lock.Error().empty());
    }
}

// A folder its user may write but not read cannot be opened to lock it: the lock is taken on
// a file inside it, and still keeps a second game out.
TEST(DataFolderLockTest, AFolderThatCanBeWrittenButNotReadIsLockedAllTheSame) {
    test::TempFolder folder;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    test::LetTheChildReach(folder.Path());
    // Leaves write and search permission but no read permission, so the folder cannot be opened
    // for reading.
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::others_write | std::filesystem::perms::others_exec);
    // Root is not held back by permission bits, so the locking is tried inside this helper.
    EXPECT_TRUE(test::RunWhereFilePermissionsHold([&] {
        const DataFolderLock first = DataFolderLock::Acquire(data);
        EXPECT_TRUE(first.Held()) << first.Error();
        // Both attempts come from the same process, so the lock has to refuse a second holder
        // there as well.
        const DataFolderLock second = DataFolderLock::Acquire(data);
        EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
    }));
    // Gives reading back so that the folder can be listed and removed again.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace eng
