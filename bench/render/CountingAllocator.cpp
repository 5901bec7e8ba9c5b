/*
 * Replaces the program's operator new and delete with versions over malloc and free that, while a
 * flag is up, add to one atomic total and can also store the caller's stack in a fixed table.
 * AllocationCount raises and lowers the counting flag. AllocationSites raises a second flag that
 * is looked at only for counted allocations, so stacks are stored only while a count runs between
 * Start and Print. All this state is global and shared by every thread.
 */
#include "bench/render/CountingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

// Every allocation of a program linking this file goes through these, so a frame's
// allocations can be counted.
namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};

// The call stacks of counted allocations, kept in fixed storage (the allocator cannot
// allocate), when sites are recorded.
constexpr int kSiteDepth = 14;
constexpr int kMaxSites = 4096;
struct Site {
    std::array<void*, kSiteDepth> frames{};
    int depth = 0;
};
std::atomic<bool> g_recordSites{false};
std::array<Site, kMaxSites> g_sites;
std::atomic<int> g_siteCount{0};

void CountOne() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_recordSites.load(std::memory_order_relaxed)) {
        return;
    }
    // The atomic increment hands each thread its own slot, so two threads never fill the same
    // Site. The counter keeps climbing once the table is full: after 5,000 counted allocations it
    // reads 5,000, the last 904 stacks are dropped, and Print clamps the number to 4,096.
    const int index = g_siteCount.fetch_add(1, std::memory_order_relaxed);
    if (index < kMaxSites) {
        Site& site = g_sites[static_cast<std::size_t>(index)];
        site.depth = backtrace(site.frames.data(), kSiteDepth);
    }
}

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        CountOne();
    }
    // malloc(0) may return null, which would look like a failure below, while operator new owes
    // its caller a non-null pointer even for zero bytes.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting.load(std::memory_order_relaxed)) {
        CountOne();
    }
    auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc expects a size that is a multiple of the alignment: 100 bytes at alignment 64
    // become (100 + 63) / 64 * 64 = 128. Size 0 rounds to 0, and one full alignment unit is
    // requested instead.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// An exception leaving a noexcept function would end the program, so the bad_alloc from Allocate
// is turned into null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is released by the same free, so the delete forms can
// ignore the size and alignment they are given.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench {

AllocationCount::AllocationCount() {
    // Cleared before the flag goes up, otherwise an allocation by another thread in between would
    // be wiped from the total.
    g_allocations.store(0);
    g_counting.store(true);
}

AllocationCount::~AllocationCount() {
    g_counting.store(false);
}

long long AllocationCount::Stop() {
    g_counting.store(false);
    return g_allocations.load();
}

void AllocationSites::Start() {
    // backtrace loads its unwinder on its first call, which allocates: before any count.
    std::array<void*, 2> warm{};
    backtrace(warm.data(), 2);
    g_siteCount.store(0);
    g_recordSites.store(true);
}

void AllocationSites::Print(std::FILE* out, const char* title) {
    // Recording ends first because the strings and the map below allocate through the same
    // operator new and could add their own stacks to the table being read.
    g_recordSites.store(false);
    const int count = std::min(g_siteCount.load(), kMaxSites);
    // Each stack as module+offset lines (addr2line -f -C -e <module> <offset> names them),
    // grouped: the same stack counted once with its number of allocations.
    std::map<std::string, int> stacks;
    for (int i = 0; i < count; ++i) {
        const Site& site = g_sites[static_cast<std::size_t>(i)];
        std::string text;
        // The first frames are the counting allocator itself (how many depends on inlining).
        for (int f = 0; f < site.depth; ++f) {
            Dl_info info{};
            char line[512];
            if (dladdr(site.frames[static_cast<std::size_t>(f)], &info) != 0 &&
                info.dli_fname != nullptr) {
                // A stored frame is a return address, just past its call. Subtracting 1 lands
                // inside the call, so the look-up names the calling line: 0x5010 in a module
                // loaded at 0x4000 gives 0x100f.
                const auto offset =
                    reinterpret_cast<std::uintptr_t>(site.frames[static_cast<std::size_t>(f)]) -
                    reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
                std::snprintf(line, sizeof line, "    %s 0x%lx %s\n", info.dli_fname,
                              static_cast<unsigned long>(offset),
                              info.dli_sname != nullptr ? info.dli_sname : "");
            } else {
                std::snprintf(line, sizeof line, "    ? %p\n",
                              site.frames[static_cast<std::size_t>(f)]);
            }
            text += line;
        }
        ++stacks[text];
    }
    std::fprintf(out, "%s: %d allocations recorded, %zu stacks\n", title, count, stacks.size());
    // The map orders stacks by their text, so the most frequent one is not necessarily printed
    // first.
    for (const auto& [stack, times] : stacks) {
        std::fprintf(out, "  x%d\n%s", times, stack.c_str());
    }
}

}  // namespace bench
