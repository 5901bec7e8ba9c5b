#pragma once

#include <vector>

namespace eng {

// Where each cell of a list lies along the scroll axis: offsets measured from the content's
// start, cells in data order with spacing between them and padding at both ends.
class ListLayout {
  public:
    // Indices of the cells that overlap a stretch of the axis; empty when first > last.
    struct Range {
        int first = 0;
        int last = -1;
        bool empty() const { return last < first; }
        bool Contains(int index) const { return index >= first && index <= last; }
        int count() const { return empty() ? 0 : last - first + 1; }
        bool operator==(const Range&) const = default;
    };

    void Rebuild(const std::vector<float>& sizes, float spacing, float paddingStart,
                 float paddingEnd);

    int count() const { return static_cast<int>(starts_.size()); }
    float CellStart(int index) const { return starts_[static_cast<std::size_t>(index)]; }
    float CellSize(int index) const { return sizes_[static_cast<std::size_t>(index)]; }
    float CellEnd(int index) const { return CellStart(index) + CellSize(index); }
    float spacing() const { return spacing_; }
    // Padding, cells and the spacing between them.
    float ContentSize() const { return contentSize_; }

    // Cells with any part inside (from, to).
    Range Overlapping(float from, float to) const;

  private:
    std::vector<float> starts_;
    std::vector<float> sizes_;
    std::vector<float> ends_;
    float spacing_ = 0.0f;
    float contentSize_ = 0.0f;
};

}  // namespace eng
