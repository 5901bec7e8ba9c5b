/*
 * Collects callables under a mutex and runs them in batches on whichever thread calls Drain.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>

#include "engine/log/Log.h"

namespace eng {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so running work can call Post without deadlocking on the
        // mutex.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::ErrorF("Dispatched work failed: {}", e.what());
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThreadDispatcher::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace eng
