#pragma once

#include <cstddef>
#include <functional>

namespace eng {

// Runs `work(i)` for every i in [0, count) on the calling thread and up to `maxThreads` − 1
// helper threads (0: as many as the machine has cores), and returns once every call has
// returned. Calls take indices in rising order but may finish in any order, so `work` must
// only touch what belongs to its own index. When calls throw, the first exception caught is
// rethrown here after all have ended.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned maxThreads = 0);

}  // namespace eng
