/*
 * Checks that ParallelFor calls its function once per index for several thread counts, stays on
 * the caller when one thread is asked for, and goes on past calls that throw.
 */
#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(ParallelForTest, EveryIndexRunsOnceWhateverTheThreadCount) {
    for (unsigned threads : {0u, 1u, 3u, 64u}) {
        // With a count of 0 runs is empty, so even a single call would index past its end.
        for (std::size_t count :
             {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
            std::vector<std::atomic<int>> runs(count);
            ParallelFor(
                count, [&](std::size_t i) { runs[i].fetch_add(1); }, threads);
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << "index " << i << " of " << count << ", " << threads;
            }
        }
    }
}

TEST(ParallelForTest, OneThreadRunsEverythingOnTheCaller) {
    std::set<std::thread::id> seen;
    // The set has no lock, which works only because a single thread makes the calls.
    ParallelFor(
        20, [&](std::size_t) { seen.insert(std::this_thread::get_id()); }, 1);
    EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ParallelForTest, AThrowingCallEndsWithTheRestDoneAndItsExceptionRethrown) {
    std::atomic<int> done{0};
    EXPECT_THROW(ParallelFor(
                     200,
                     [&](std::size_t i) {
                         // True for 7, 57, 107 and 157, so 200 - 4 = 196 calls reach the counter.
                         if (i % 50 == 7) {
                             throw std::runtime_error("bad index");
                         }
                         done.fetch_add(1);
                     },
                     4),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 196);
}

}  // namespace
}  // namespace eng
