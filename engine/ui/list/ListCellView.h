#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// Marks an object as a cell of a recycling list: the template it was built from and the
// data it shows now. The list adds it to cells it builds; the game's own cell component
// sits beside it (or derives from it) and hears refreshes and visibility changes.
class ListCellView : public Component {
  public:
    // The template (prefab name) this cell recycles under.
    std::string cellIdentifier;
    int dataIndex = -1;
    int cellIndex = -1;
    // Shown by the list for `dataIndex`; false while recycled.
    bool active = false;

    std::function<void()> onRefresh;
    std::function<void(bool visible)> onVisibilityChanged;

    // Called by RefreshActiveCellViews: show the data again.
    virtual void RefreshCellView() {
        if (onRefresh) {
            onRefresh();
        }
    }
    virtual void VisibilityChanged(bool visible) {
        if (onVisibilityChanged) {
            onVisibilityChanged(visible);
        }
    }
};

}  // namespace eng
