#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {
class GridLayoutGroup;
}  // namespace eng

namespace kyv {

// Which cells of a grid hold a reward: `columns` x `rows` cells, and for column i and row j
// whether that cell is a reward cell (true) or an empty filler (false). The grid pattern
// records of the UI layer hand themselves over in this form.
struct GridCellPattern {
    int columns = 0;
    int rows = 0;
    std::function<bool(int column, int row)> isRewardCell;
};

// Layout helpers for UI grids.
class UIUtils {
  public:
    UIUtils() = delete;

    // Lays out reward cells by a pattern: the grid gets a fixed column count of
    // `pattern.columns`; the grid's active direct children that are reward cells (as
    // `isRewardCell` tells) are collected in child order; the first (columns x rows minus
    // that count) of `emptyChildren` are switched on; then, column by column and row by row,
    // each true cell of the pattern moves the next reward cell, and each false cell the next
    // empty child, to sibling position rows x column + row. When either list runs out the
    // cell is skipped with a logged error (the pattern and the lists do not match).
    static void SetupGridPattern(eng::GridLayoutGroup& grid, const GridCellPattern& pattern,
                                 const std::vector<eng::GameObject*>& emptyChildren,
                                 const std::function<bool(eng::GameObject&)>& isRewardCell);

    // The same with reward cells being the children that carry a TRewardCell component.
    template <typename TRewardCell>
    static void SetupGridPattern(eng::GridLayoutGroup& grid, const GridCellPattern& pattern,
                                 const std::vector<eng::GameObject*>& emptyChildren) {
        SetupGridPattern(grid, pattern, emptyChildren, [](eng::GameObject& child) {
            return child.GetComponent<TRewardCell>() != nullptr;
        });
    }
};

}  // namespace kyv
