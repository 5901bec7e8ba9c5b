#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace eng::test {

// The seed of a kill test's rounds (how many saves each round waits for, how long after them
// it kills): a fixed one, so that every run draws the same rounds, unless MJ_KILL_SEED
// names another to explore with.
unsigned KillRoundsSeed();

// Reads one generation report from `fd`, waiting up to `timeoutMs`; false on timeout or at
// the end of the pipe.
bool ReadReport(int fd, int timeoutMs, int& generation);

// One round of a kill test. `writer(reportFd)` runs in a forked child: it saves generation
// after generation and writes each generation (an int) to `reportFd` once its save has
// returned; it never returns. The parent waits for `reportsToWait` reports, then for
// `delay`, kills the child with SIGKILL and collects the reports sent before it died.
// `lastReported` goes in as the generation known so far and comes out as the last one
// reported. Fails when the pipe or the fork fails, when the child stops reporting, or when
// it ends by itself; the child is killed and reaped on every path.
::testing::AssertionResult KillWriterAfterReports(const std::function<void(int)>& writer,
                                                  int reportsToWait,
                                                  std::chrono::microseconds delay,
                                                  int& lastReported);

}  // namespace eng::test
