/*
 * Turns cell sizes into running start and end offsets, then finds the cells a stretch of the axis
 * touches by two binary searches. Both offset lists stay in ascending order because negative
 * sizes, spacing and padding count as zero.
 */
#include "engine/ui/list/ListLayout.h"

#include <algorithm>

namespace eng {

void ListLayout::Rebuild(const std::vector<float>& sizes, float spacing, float paddingStart,
                         float paddingEnd) {
    spacing_ = std::max(0.0f, spacing);
    starts_.clear();
    sizes_.clear();
    ends_.clear();
    starts_.reserve(sizes.size());
    sizes_.reserve(sizes.size());
    ends_.reserve(sizes.size());
    float at = std::max(0.0f, paddingStart);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            at += spacing_;
        }
        const float size = std::max(0.0f, sizes[i]);
        starts_.push_back(at);
        sizes_.push_back(size);
        at += size;
        ends_.push_back(at);
    }
    contentSize_ = at + std::max(0.0f, paddingEnd);
}

ListLayout::Range ListLayout::Overlapping(float from, float to) const {
    if (starts_.empty() || !(to > from)) {
        return {};
    }
    // First cell ending after `from`, last cell starting before `to`.
    const auto first = std::upper_bound(ends_.begin(), ends_.end(), from) - ends_.begin();
    // With two cells of 100, a spacing of 10 and no padding, the gap from 100 to 110 gives first 1
    // and last 0, which is empty.
    const auto last = std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin() - 1;
    return {static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace eng
