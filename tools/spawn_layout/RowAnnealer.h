#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "tools/spawn_layout/CrossRowGuard.h"
#include "tools/spawn_layout/RowLayout.h"
#include "tools/spawn_layout/RowPlan.h"

namespace spawn_layout {

struct LayoutOutcome {
    std::vector<int> row;  // 1-based; index 0 unused
    double penalty = 0.0;
};

// Orders the own copies of every stretch by simulated annealing over swaps inside a stretch,
// with one penalty per missed goal, until every goal holds and the row clashes with no earlier
// row. Deterministic for a given seed.
LayoutOutcome LayOutRow(const RowLayout& layout, const RowPlan& plan, const CrossRowGuard& guard,
                        std::uint32_t seed, std::ostream& log);

// Penalty of a finished row, with the goals it misses written to the log.
double ReportMisses(const RowLayout& layout, const RowPlan& plan, const std::vector<int>& row,
                    std::ostream& log);

}  // namespace spawn_layout
