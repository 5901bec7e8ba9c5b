#pragma once

#include <set>
#include <unordered_set>
#include <vector>

#include "tools/spawn_layout/RowLayout.h"

namespace spawn_layout {

// Keeps rows apart from the rows laid out before them: no shared run of ten entries, no equal
// opening of eight positions after renumbering, and no shared stretch after renumbering.
class CrossRowGuard {
  public:
    void Add(const RowLayout& layout, const std::vector<int>& row);
    // Number of clashes of a candidate row with the rows added so far.
    int Clashes(const RowLayout& layout, const std::vector<int>& row) const;

  private:
    std::unordered_set<unsigned long long> tenEntryRuns_;
    std::set<std::vector<int>> openings_;
    std::set<std::vector<int>> stretches_;
};

}  // namespace spawn_layout
