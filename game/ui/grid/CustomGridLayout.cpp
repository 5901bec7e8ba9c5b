/*
 * Divides the layout's rectangle into equal squares and assigns cells to the ones a pattern marks
 * true. The rectangle is measured once at wake-up, SetupPattern turns that size into a cell size
 * and an index-to-square map, and SetupCells uses both to place its list. The calls must come in
 * that order, because each step reads what the one before stored.
 */
#include "game/ui/grid/CustomGridLayout.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace kyv {

void CustomGridLayout::InitAwake() {
    BaseMono::InitAwake();
    _listCells.clear();
    for (eng::Transform* child : transform().children()) {
        auto* cell = child->gameObject().GetComponent<ICustomGridCell>();
        // A child without a cell component still adds an empty reference, so the list keeps one
        // entry per child and its readers must test Get().
        _listCells.emplace_back(cell);
        if (auto* rect = dynamic_cast<eng::RectTransform*>(child)) {
            // Both anchors go to the parent's centre because SetupCells works out positions as
            // offsets from that centre.
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        }
    }
    _rectTransform = dynamic_cast<eng::RectTransform*>(&transform());
    if (_rectTransform != nullptr) {
        const eng::Rect rect = _rectTransform->rect();
        _size = {rect.width, rect.height};
    }
}

void CustomGridLayout::SetupPattern(const GridPattern* pattern) {
    if (pattern == nullptr) {
        return;
    }
    _pattern = *pattern;
    const int columns = pattern->gridSize.x;
    const int rows = pattern->gridSize.y;
    // The gaps are taken off before dividing: a width of 320 with 3 columns and a spacing of 10
    // gives (320 - 20) / 3 = 100. A zero count gives a zero size instead of a division by zero.
    _cellSize = {
        columns > 0
            ? (_size.x - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns)
            : 0.0f,
        rows > 0 ? (_size.y - spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows)
                 : 0.0f};
    // Indexes are handed out only to true squares, row by row. With rows (false, true, false),
    // (true, true, true), (false, true, false), index 0 takes column 1 of row 0, index 1 takes
    // column 0 of row 1, and index 4 takes column 1 of row 2.
    _layoutMapping.clear();
    int index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(column);
            // The bounds are tested first, so a missing or short row counts as false squares.
            if (r < pattern->layout.size() && c < pattern->layout[r].size() &&
                pattern->layout[r][c]) {
                _layoutMapping[index++] = {column, row};
            }
        }
    }
}

void CustomGridLayout::SetupCells(const std::vector<GridCellRef>& cells) {
    // Returning before anything is hidden leaves the previous arrangement on screen.
    if (cells.empty()) {
        return;
    }
    _listActiveCells = cells;
    // Everything is hidden first so that cells shown by an earlier, longer list do not remain
    // beside the new ones.
    for (const GridCellRef& cell : _listCells) {
        if (ICustomGridCell* found = cell.Get()) {
            found->SetActive(false);
        }
    }
    const int columns = _pattern ? _pattern->gridSize.x : 0;
    const int rows = _pattern ? _pattern->gridSize.y : 0;
    const float width =
        _cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1);
    const float height =
        _cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
    int unplaced = 0;
    for (std::size_t k = 0; k < _listActiveCells.size(); ++k) {
        // The square follows the position in the list, so a destroyed cell leaves its square empty
        // and the later cells do not shift.
        ICustomGridCell* cell = _listActiveCells[k].Get();
        if (cell == nullptr) {
            continue;
        }
        auto square = _layoutMapping.find(static_cast<int>(k));
        if (square == _layoutMapping.end()) {
            ++unplaced;  // stays hidden
            continue;
        }
        const auto [column, row] = square->second;
        // Columns run rightwards and rows downwards from the top left. With 3 columns of 100 and a
        // spacing of 10 the width is 320, so x is 50 - 160 + 110 * column: -110, 0 and 110. With
        // the same figures for the rows, y is 110, 0 and -110.
        cell->SetPosition({_cellSize.x * 0.5f - width * 0.5f +
                               (_cellSize.x + spacing.x) * static_cast<float>(column),
                           height * 0.5f - _cellSize.y * 0.5f -
                               (_cellSize.y + spacing.y) * static_cast<float>(row)});
        cell->SetSize(_cellSize);
        cell->SetActive(true);
    }
    if (unplaced > 0) {
        eng::Log::ErrorF("CustomGridLayout.SetupCells: {} cells but {} squares; {} hidden",
                         _listActiveCells.size(), _layoutMapping.size(), unplaced);
    }
}

}  // namespace kyv
