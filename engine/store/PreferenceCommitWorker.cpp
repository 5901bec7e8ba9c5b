/*
 * Runs commits on a background thread while callers go on. Submit merges into the single queued_
 * slot, and Run takes that batch out, puts failed_ in front of it and calls commit_ without
 * holding mutex_. The mutex guards queued_, ahead_, failed_ and the two flags; wake_ tells the
 * worker of new work or a stop, and idle_ tells waiters that a commit has been tried.
 */
#include "engine/store/PreferenceCommitWorker.h"

#include <exception>
#include <utility>

namespace eng {

void PreferenceBatch::Absorb(PreferenceBatch&& later) {
    // A later batch that clears everything makes the earlier changes pointless, so it replaces
    // them.
    if (later.changes.clearAll) {
        *this = std::move(later);
        return;
    }
    for (const std::string& key : later.changes.keys) {
        changes.keys.insert(key);
        const auto found = later.values.find(key);
        if (found != later.values.end()) {
            values.insert_or_assign(key, std::move(found->second));
        } else {
            // The key stays in changes.keys without a value, which marks it as deleted: a=1
            // followed by a deletion of a ends as a deletion.
            values.erase(key);
        }
    }
}

PreferenceCommitWorker::PreferenceCommitWorker(Commit commit, MainThreadDispatcher& outcomes,
                                               OutcomeHandler handler, Upkeep upkeep)
    : commit_(std::move(commit)),
      outcomes_(outcomes),
      handler_(std::move(handler)),
      upkeep_(std::move(upkeep)),
      thread_([this] { Run(); }) {}

PreferenceCommitWorker::~PreferenceCommitWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PreferenceCommitWorker::Submit(PreferenceBatch batch) {
    {
        std::lock_guard lock(mutex_);
        if (queued_) {
            queued_->Absorb(std::move(batch));
        } else {
            queued_ = std::move(batch);
        }
    }
    wake_.notify_one();
}

void PreferenceCommitWorker::SubmitAhead(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        ahead_.push_back(std::move(work));
    }
    wake_.notify_one();
}

bool PreferenceCommitWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // Ahead work and upkeep are not waited for: busy_ is set only around a commit.
    idle_.wait(lock, [this] { return !queued_ && !busy_; });
    return !failed_;
}

bool PreferenceCommitWorker::HoldsFailedBatch() const {
    std::lock_guard lock(mutex_);
    return failed_.has_value();
}

void PreferenceCommitWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_.has_value() || !ahead_.empty() || stopping_; });
        if (!ahead_.empty() && !stopping_) {
            std::vector<std::function<void()>> ahead = std::move(ahead_);
            ahead_.clear();
            lock.unlock();
            for (const std::function<void()>& work : ahead) {
                try {
                    work();
                } catch (const std::exception&) {
                    // Work done ahead is only a head start: what failed is made again, and
                    // its failure reported, by the save that needs it.
                }
            }
            // What the work holds goes before the lock is taken again.
            ahead.clear();
            lock.lock();
            continue;
        }
        // Reached without a batch only when stopping, so a batch still queued at shutdown is tried
        // before the thread ends.
        if (!queued_) {
            return;
        }
        PreferenceBatch batch = std::move(*queued_);
        queued_.reset();
        if (failed_) {
            PreferenceBatch earlier = std::move(*failed_);
            failed_.reset();
            // The failed batch is the older one, so it absorbs the new one: failed a=1 and new a=2
            // write a=2.
            earlier.Absorb(std::move(batch));
            batch = std::move(earlier);
        }
        busy_ = true;
        lock.unlock();

        Outcome outcome;
        try {
            commit_(batch);
        } catch (const std::exception& error) {
            outcome.committed = false;
            outcome.error = error.what();
        }

        lock.lock();
        busy_ = false;
        if (!outcome.committed) {
            failed_ = std::move(batch);
        }
        // Posted before the mutex is let go, so a caller returning from WaitUntilIdle finds the
        // outcome already handed to the dispatcher.
        outcomes_.Post([handler = handler_, outcome = std::move(outcome)] { handler(outcome); });
        idle_.notify_all();
        // Upkeep waits until no batch is queued, and runs unlocked so that Submit does not block
        // on it.
        if (upkeep_ && !queued_ && !stopping_) {
            lock.unlock();
            upkeep_();
            lock.lock();
        }
    }
}

}  // namespace eng
