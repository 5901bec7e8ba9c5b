#pragma once

namespace eng {

class ListCellView;
class RecyclingListView;

// What a recycling list asks of the one who fills it.
class IListDataSource {
  public:
    virtual ~IListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    // Size of the cell along the scroll axis.
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    // The cell to show for `dataIndex`, usually taken with list.GetCellView(template) and
    // filled for that index. `cellIndex` equals `dataIndex` (lists do not wrap around).
    virtual ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace eng
