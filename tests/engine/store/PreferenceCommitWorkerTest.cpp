/*
 * Checks that preference batches handed to a worker are committed in the background, in order, and
 * that a failed batch is carried into the next one. GatedCommit takes the place of the disk and
 * can hold or fail a commit, which lets a test decide what is queued meanwhile. Outcomes reach
 * reported_ only when the test drains the dispatcher. The gate and the dispatcher have to outlive
 * the worker that uses them. The last test saves through a real PreferenceStore while another
 * connection locks its file.
 */
#include "engine/store/PreferenceCommitWorker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteConnection.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

PreferenceBatch Batch(std::initializer_list<std::pair<std::string, PreferenceValue>> set,
                      std::initializer_list<std::string> deleted = {}, bool clearAll = false) {
    PreferenceBatch batch;
    batch.changes.clearAll = clearAll;
    for (const auto& [key, value] : set) {
        batch.values.emplace(key, value);
        batch.changes.keys.insert(key);
    }
    for (const std::string& key : deleted) {
        batch.changes.keys.insert(key);
    }
    return batch;
}

// A commit that records every batch it is given and holds the first one until released, so
// that later batches queue up behind it.
class GatedCommit {
  public:
    // Called by the worker while the test uses the other methods, so the shared state is guarded
    // by mutex_. Once released, the gate stays open and later commits pass straight through.
    void operator()(const PreferenceBatch& batch) {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        // The wait gives up the mutex, so Release, FailNext and Committed can be called while a
        // commit is held here.
        changed_.wait(lock, [this] { return released_; });
        if (failuresLeft_ > 0) {
            --failuresLeft_;
            // Thrown before the batch is recorded, so Committed() lists successful commits only.
            throw std::runtime_error("disk unavailable");
        }
        committed_.push_back(batch);
    }
    void WaitUntilStarted() {
        std::unique_lock lock(mutex_);
        // The flag is tested before waiting, so a commit that started before this call is not
        // missed.
        changed_.wait(lock, [this] { return started_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    void FailNext(int count) {
        std::lock_guard lock(mutex_);
        failuresLeft_ = count;
    }
    // Hands out a copy made under the lock, as the worker may append further batches at any time.
    std::vector<PreferenceBatch> Committed() {
        std::lock_guard lock(mutex_);
        return committed_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool released_ = false;
    int failuresLeft_ = 0;
    std::vector<PreferenceBatch> committed_;
};

class PreferenceCommitWorkerTest : public ::testing::Test {
  protected:
    // The callbacks capture the fixture, so the worker must not outlive it. Each test keeps its
    // worker in a local variable, which is gone before the fixture is.
    PreferenceCommitWorker MakeWorker() {
        return PreferenceCommitWorker(
            [this](const PreferenceBatch& batch) { gate_(batch); }, outcomes_,
            [this](const PreferenceCommitWorker::Outcome& outcome) {
                reported_.push_back(outcome.committed ? "committed" : outcome.error);
            });
    }

    GatedCommit gate_;
    MainThreadDispatcher outcomes_;
    // Written when an outcome is drained on the test's own thread, so it needs no lock.
    std::vector<std::string> reported_;
};

TEST_F(PreferenceCommitWorkerTest, BatchesWaitingBehindACommitAreFoldedInOrder) {
    PreferenceCommitWorker worker = MakeWorker();
    worker.Submit(Batch({{"a", 1}}));
    // Without this wait the worker might not have picked up "a" yet, and the later batches could
    // be folded into it, giving one commit where two are expected.
    gate_.WaitUntilStarted();
    // Handed over while the first commits: later values win, a later delete removes.
    worker.Submit(Batch({{"b", std::string("early")}, {"c", 2.5f}}));
    worker.Submit(Batch({{"b", std::string("late")}}, {"c"}));
    worker.Submit(Batch({{"d", 4}}));
    EXPECT_TRUE(reported_.empty()) << "outcomes wait for the main thread";
    gate_.Release();
    EXPECT_TRUE(worker.WaitUntilIdle());
    // Four batches were submitted but only two commits were made, and outcomes are counted per
    // commit.
    EXPECT_EQ(outcomes_.Drain(), 2);
    EXPECT_EQ(reported_, (std::vector<std::string>{"committed", "committed"}));

    const std::vector<PreferenceBatch> committed = gate_.Committed();
    ASSERT_EQ(committed.size(), 2u);
    EXPECT_EQ(committed[0].values, (PreferenceMap{{"a", 1}}));
    EXPECT_EQ(committed[1].values, (PreferenceMap{{"b", std::string("late")}, {"d", 4}}));
    // "c" was set to 2.5 and then deleted. It has no value any more, but its key stays among the
    // changes so that the deletion reaches the store.
    EXPECT_EQ(committed[1].changes.keys, (std::unordered_set<std::string>{"b", "c", "d"}));
    EXPECT_FALSE(committed[1].changes.clearAll);
}

TEST_F(PreferenceCommitWorkerTest, ALaterClearReplacesWhatWaitsBeforeIt) {
    PreferenceBatch earlier = Batch({{"a", 1}, {"b", 2}});
    // The absorbed batch clears everything, so "a" and "b" disappear together with their keys and
    // only "c", set along with the clear, is left.
    earlier.Absorb(Batch({{"c", 3}}, {}, true));
    EXPECT_TRUE(earlier.changes.clearAll);
    EXPECT_EQ(earlier.values, (PreferenceMap{{"c", 3}}));
    EXPECT_EQ(earlier.changes.keys, (std::unordered_set<std::string>{"c"}));
    // A clear that waits keeps clearing when later changes are folded in.
    earlier.Absorb(Batch({{"d", 4}}, {"c"}));
    EXPECT_TRUE(earlier.changes.clearAll);
    EXPECT_EQ(earlier.values, (PreferenceMap{{"d", 4}}));
}

TEST_F(PreferenceCommitWorkerTest, AFailedBatchIsReportedAndGoesAheadOfTheNext) {
    // Only the first commit fails. The gate is opened beforehand, so no commit is held in this
    // test.
    gate_.FailNext(1);
    gate_.Release();
    {
        PreferenceCommitWorker worker = MakeWorker();
        worker.Submit(Batch({{"a", 1}, {"b", 1}}));
        EXPECT_FALSE(worker.WaitUntilIdle());
        EXPECT_TRUE(worker.HoldsFailedBatch());
        outcomes_.Drain();
        EXPECT_EQ(reported_, std::vector<std::string>{"disk unavailable"});
        EXPECT_TRUE(gate_.Committed().empty());

        // The failed batch goes first and the new one is folded over it: a=1, b=1 followed by b=2
        // gives one commit with a=1, b=2.
        worker.Submit(Batch({{"b", 2}}));
        EXPECT_TRUE(worker.WaitUntilIdle());
        EXPECT_FALSE(worker.HoldsFailedBatch());
        // Handed over and not waited for: committed before the worker stops.
        worker.Submit(Batch({{"c", 3}}));
    }
    const std::vector<PreferenceBatch> committed = gate_.Committed();
    ASSERT_EQ(committed.size(), 2u);
    EXPECT_EQ(committed[0].values, (PreferenceMap{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(committed[1].values, (PreferenceMap{{"c", 3}}));
}

// The worker's upkeep (the log's copy into the file) runs once a commit is reported: a wait
// for the saves does not wait for it, and a batch handed over meanwhile is committed after
// it, followed by the upkeep again.
TEST_F(PreferenceCommitWorkerTest, UpkeepRunsAfterTheOutcomeWithoutHoldingTheWaitForSaves) {
    // These are declared before the worker because its upkeep callback refers to them until the
    // worker has stopped.
    std::mutex mutex;
    std::condition_variable changed;
    int upkeepRuns = 0;
    std::size_t committedAtFirstUpkeep = 0;
    bool upkeepReleased = false;
    gate_.Release();
    {
        PreferenceCommitWorker worker(
            [this](const PreferenceBatch& batch) { gate_(batch); }, outcomes_,
            [this](const PreferenceCommitWorker::Outcome& outcome) {
                reported_.push_back(outcome.committed ? "committed" : outcome.error);
            },
            [&] {
                std::unique_lock lock(mutex);
                // Only the first run notes how many commits there were. The value 1 shows that the
                // upkeep came after the commit and not before it.
                if (++upkeepRuns == 1) {
                    committedAtFirstUpkeep = gate_.Committed().size();
                }
                changed.notify_all();
                // Holds the first run until the test lets it go. The flag stays set, so the second
                // run passes without stopping.
                changed.wait(lock, [&] { return upkeepReleased; });
            });
        worker.Submit(Batch({{"a", 1}}));
        {
            std::unique_lock lock(mutex);
            // Makes sure the upkeep is really running before the wait for saves is tried;
            // otherwise that wait could end early for the wrong reason.
            changed.wait(lock, [&] { return upkeepRuns == 1; });
        }
        EXPECT_EQ(committedAtFirstUpkeep, 1u);
        EXPECT_TRUE(worker.WaitUntilIdle()) << "the wait ends while the upkeep runs";
        EXPECT_EQ(outcomes_.Drain(), 1);

        worker.Submit(Batch({{"b", 2}}));
        EXPECT_EQ(gate_.Committed().size(), 1u) << "the upkeep ends before the next commit";
        {
            std::lock_guard lock(mutex);
            upkeepReleased = true;
            changed.notify_all();
        }
        EXPECT_TRUE(worker.WaitUntilIdle());
        std::unique_lock lock(mutex);
        // WaitUntilIdle does not cover the upkeep, so the second run is waited for separately.
        changed.wait(lock, [&] { return upkeepRuns == 2; });
    }
    EXPECT_EQ(gate_.Committed().size(), 2u);
    outcomes_.Drain();
    EXPECT_EQ(reported_, (std::vector<std::string>{"committed", "committed"}));
}

// Work handed ahead runs before the batches handed over after it; a failing one is dropped
// without touching the saves.
TEST_F(PreferenceCommitWorkerTest, WorkHandedAheadRunsBeforeTheNextCommit) {
    gate_.Release();
    std::vector<std::size_t> committedWhenAheadRan;
    {
        PreferenceCommitWorker worker = MakeWorker();
        // The exception stays within the worker and is not reported as an outcome: the list at the
        // end holds only the two commits.
        worker.SubmitAhead([] { throw std::runtime_error("out of memory"); });
        worker.SubmitAhead([&] { committedWhenAheadRan.push_back(gate_.Committed().size()); });
        worker.Submit(Batch({{"a", 1}}));
        EXPECT_TRUE(worker.WaitUntilIdle());
        worker.SubmitAhead([&] { committedWhenAheadRan.push_back(gate_.Committed().size()); });
        worker.Submit(Batch({{"b", 2}}));
        EXPECT_TRUE(worker.WaitUntilIdle());
    }
    // The first count is 0 because that work ran before "a" was committed; the second is 1 because
    // it ran after "a" and before "b".
    EXPECT_EQ(committedWhenAheadRan, (std::vector<std::size_t>{0, 1}));
    outcomes_.Drain();
    EXPECT_EQ(reported_, (std::vector<std::string>{"committed", "committed"}));
}

// A background save returns while the disk is held by another writer; the values reach the
// file once it is free, in the order they were saved.
TEST(PreferenceStoreBackgroundSaveTest, ASaveHandsOverWithoutWaitingForTheDisk) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "preferences.sqlite";
    PreferenceStore store(file);
    store.SetInt("level", 1);
    // This save waits for the file, so level 1 is stored before the lock is taken and serves as
    // the value to compare with.
    ASSERT_TRUE(store.Save());
    {
        SqliteConnection blocker(file);
        // BEGIN IMMEDIATE takes SQLite's write lock at once and not at the first write, so the
        // store cannot commit until the rollback.
        blocker.Execute("BEGIN IMMEDIATE");
        store.SetInt("level", 2);
        store.SetString("name", "Ada");
        EXPECT_TRUE(store.SaveInBackground());
        // Changed again while the save of level 2 is still held up. Only the last value, 3, may
        // remain in the file.
        store.SetInt("level", 3);
        EXPECT_TRUE(store.SaveInBackground());
        // Both returned while the file is still locked: nothing of them is there yet.
        EXPECT_EQ(blocker.QueryInt("SELECT value FROM preferences WHERE key = 'level'"), 1);
        // The blocker has changed nothing, so the rollback merely gives up the lock.
        blocker.Execute("ROLLBACK");
    }
    LogCapture log;
    EXPECT_TRUE(store.WaitForSaves());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    // A separate connection reads what is in the file and not what the store holds in memory.
    SqliteConnection reader(file);
    EXPECT_EQ(reader.QueryInt("SELECT value FROM preferences WHERE key = 'level'"), 3);
    EXPECT_EQ(reader.QueryText("SELECT value FROM preferences WHERE key = 'name'"), "Ada");
}

}  // namespace
}  // namespace eng
