/*
 * Reduces each row to keys held in three sets: Add stores them and Clashes looks up the same kinds
 * of keys for a candidate, so both must cut their windows alike. Rows are read from index 1 and
 * need at least eight positions. Clashes has to run before the candidate's own Add, or the row
 * clashes with itself.
 */
#include "tools/spawn_layout/CrossRowGuard.h"

#include <map>

namespace spawn_layout {

namespace {

constexpr int kSharedRunLength = 10;
constexpr int kOpeningLength = 8;

unsigned long long RunKey(const std::vector<int>& row, int start) {
    unsigned long long key = 0;
    for (int i = 0; i < kSharedRunLength; ++i) {
        // Base 64 packs ten entries into 60 bits, so keys fit in 64 bits and stay distinct while
        // entries are 0 to 63.
        key = key * 64 + static_cast<unsigned long long>(row[start + i]);
    }
    return key;
}

// Numbers renamed in order of their first appearance.
std::vector<int> Renumbered(const std::vector<int>& row, int first, int last) {
    std::map<int, int> names;
    std::vector<int> out;
    for (int p = first; p <= last; ++p) {
        // A number seen before keeps its first name: 5, 5, 2, 5 becomes 1, 1, 2, 1.
        auto [it, inserted] = names.emplace(row[p], static_cast<int>(names.size()) + 1);
        out.push_back(it->second);
    }
    return out;
}

}  // namespace

void CrossRowGuard::Add(const RowLayout& layout, const std::vector<int>& row) {
    for (int p = 1; p + kSharedRunLength - 1 <= layout.length; ++p) {
        tenEntryRuns_.insert(RunKey(row, p));
    }
    openings_.insert(Renumbered(row, 1, kOpeningLength));
    for (int s = 1; s <= layout.stretchCount; ++s) {
        stretches_.insert(Renumbered(row, layout.stretchFirst[s], layout.stretchLast[s]));
    }
}

int CrossRowGuard::Clashes(const RowLayout& layout, const std::vector<int>& row) const {
    int clashes = 0;
    for (int p = 1; p + kSharedRunLength - 1 <= layout.length; ++p) {
        // Windows overlap, so one shared run of 12 entries adds 3 clashes.
        clashes += tenEntryRuns_.count(RunKey(row, p)) != 0 ? 1 : 0;
    }
    clashes += openings_.count(Renumbered(row, 1, kOpeningLength)) != 0 ? 1 : 0;
    for (int s = 1; s <= layout.stretchCount; ++s) {
        const std::vector<int> stretch =
            Renumbered(row, layout.stretchFirst[s], layout.stretchLast[s]);
        clashes += stretches_.count(stretch) != 0 ? 1 : 0;
    }
    return clashes;
}

}  // namespace spawn_layout
