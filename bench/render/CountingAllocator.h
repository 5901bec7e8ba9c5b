#pragma once

#include <cstdio>

namespace bench {

// Counts the allocations (calls of the global operator new) made while it lives, or until
// Stop. The program must link CountingAllocator.cpp, which replaces the global operators.
// One count at a time.
class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Ends the count and returns it.
    long long Stop();
};

// The call stacks of the allocations counted between Start and Print (up to a few
// thousand), printed grouped by stack for finding where a frame allocates.
class AllocationSites {
  public:
    static void Start();
    static void Print(std::FILE* out, const char* title);
};

}  // namespace bench
