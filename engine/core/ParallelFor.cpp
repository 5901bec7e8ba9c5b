/*
 * Spreads indices over threads through one shared atomic counter: the caller and its helpers each
 * take the next index until it reaches count.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned maxThreads) {
    if (count == 0) {
        return;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // With count 3 and maxThreads 0 on 8 cores this gives 3, so two helpers start beside the
    // caller.
    const std::size_t threads =
        std::min<std::size_t>(count, maxThreads == 0 ? cores : std::max(1u, maxThreads));
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto drain = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                work(i);
            } catch (...) {
                // An exception leaving a helper thread would end the program, so it is kept here
                // and the remaining indices still run.
                const std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there share the rest
        }
    }
    drain();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // rethrows.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace eng
