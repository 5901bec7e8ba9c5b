#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/grid/GridPattern.h"
#include "game/ui/grid/ICustomGridCell.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// Lays cells out on the true squares of a pattern inside its own rectangle: the squares
// and the gaps between them fill the rectangle exactly, cells are numbered row by row
// from the top left, and positions are centres measured from the rectangle's centre.
// A list with more cells than the pattern has true squares lays out those that fit and
// hides the rest, with one logged error.
class CustomGridLayout : public BaseUIBehaviour {
  public:
    // Gap between columns (x) and rows (y), in canvas units.
    eng::Vec2 spacing{0.0f, 0.0f};

    // Keeps the pattern (an empty one is ignored) and works out the cell size and which
    // square each cell index takes.
    void SetupPattern(const GridPattern* pattern);
    // Lays out `cells` (an empty list changes nothing): hides every cell found at wake-up,
    // then places, sizes and shows each cell of the list that has a square.
    void SetupCells(const std::vector<GridCellRef>& cells);

    const std::vector<GridCellRef>& ListCells() const { return _listCells; }
    const std::vector<GridCellRef>& ListActiveCells() const { return _listActiveCells; }
    eng::Vec2 cellSize() const { return _cellSize; }
    const std::optional<GridPattern>& pattern() const { return _pattern; }
    // Cell index to (column, row).
    const std::map<int, std::pair<int, int>>& layoutMapping() const { return _layoutMapping; }

  protected:
    void InitAwake() override;

  private:
    eng::RectTransform* _rectTransform = nullptr;
    eng::Vec2 _size{};
    eng::Vec2 _cellSize{};
    std::optional<GridPattern> _pattern;
    std::vector<GridCellRef> _listCells;
    std::vector<GridCellRef> _listActiveCells;
    std::map<int, std::pair<int, int>> _layoutMapping;
};

}  // namespace kyv
