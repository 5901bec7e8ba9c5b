#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/store/PreferenceValue.h"

namespace eng {

// The changes of one save, copied out of the store: the values of the changed keys (a
// changed key without a value is deleted). Nothing changes it once it is handed over.
struct PreferenceBatch {
    PreferenceMap values;
    PendingChanges changes;

    // Folds a later batch into this one: the result writes what the two write in order.
    void Absorb(PreferenceBatch&& later);
};

// Commits a store's saves on one worker thread, in the order they are handed over, each in
// one transaction. A batch that still waits when a newer one arrives takes the newer one in,
// so a slow disk costs commits, never order. A batch whose commit failed is kept and goes
// ahead of the next one. Each outcome is posted to the dispatcher given at construction, so
// that the main thread reports it; the worker never calls back into the game.
class PreferenceCommitWorker {
  public:
    // Writes one batch in one transaction; throws std::exception on failure.
    using Commit = std::function<void(const PreferenceBatch&)>;
    struct Outcome {
        bool committed = true;
        std::string error;
    };
    // Runs on the thread that drains the dispatcher.
    using OutcomeHandler = std::function<void(const Outcome&)>;
    // Runs on the worker; must not throw.
    using Upkeep = std::function<void()>;

    PreferenceCommitWorker(Commit commit, MainThreadDispatcher& outcomes, OutcomeHandler handler,
                           Upkeep upkeep = {});
    // Commits what is handed over and not yet written, then stops.
    ~PreferenceCommitWorker();
    PreferenceCommitWorker(const PreferenceCommitWorker&) = delete;
    PreferenceCommitWorker& operator=(const PreferenceCommitWorker&) = delete;

    // Hands a batch over and returns at once. Thread-safe.
    void Submit(PreferenceBatch batch);
    // Runs `work` on the worker as soon as it is free, ahead of the batches handed over
    // later: making what a save will need while the game goes on. It is no save (waits for
    // the saves do not wait for it); what it throws is dropped, and so is work still waiting
    // when the worker stops. Thread-safe.
    void SubmitAhead(std::function<void()> work);
    // Blocks until every batch handed over has been tried. True when all of them are in the
    // file, false when a failed one is kept for the next Submit.
    bool WaitUntilIdle();
    bool HoldsFailedBatch() const;

  private:
    void Run();

    Commit commit_;
    MainThreadDispatcher& outcomes_;
    OutcomeHandler handler_;
    Upkeep upkeep_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<PreferenceBatch> queued_;
    std::vector<std::function<void()>> ahead_;
    std::optional<PreferenceBatch> failed_;
    bool busy_ = false;
    bool stopping_ = false;
    // Last: starts once everything above is ready.
    std::thread thread_;
};

}  // namespace eng
