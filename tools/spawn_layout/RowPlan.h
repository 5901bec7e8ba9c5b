#pragma once

#include <vector>

#include "tools/spawn_layout/LayoutGoal.h"
#include "tools/spawn_layout/RowLayout.h"

namespace spawn_layout {

// What the search must reach for one row: the goals on its order measures and the own copies
// that stand at fixed positions.
struct RowPlan {
    std::vector<Goal> goals;
    std::vector<ListedCopy> pins;
};

RowPlan PlanFor(const RowLayout& layout);

}  // namespace spawn_layout
