/*
 * Reorders a grid's children so that reward cells and fillers fall where a pattern wants them.
 * SetupGridPattern gathers both kinds into queues before it moves anything, then walks the pattern
 * and lets PlaceNext take from the matching queue.
 */
#include "game/core/ui/UIUtils.h"

#include <algorithm>
#include <cstddef>
#include <deque>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutGroup.h"

namespace kyv {
namespace {

// Moves the next object of the queue to the sibling position; false when none is left.
bool PlaceNext(std::deque<eng::GameObject*>& queue, int siblingIndex) {
    // Null entries are dropped without using up a sibling position.
    while (!queue.empty() && queue.front() == nullptr) {
        queue.pop_front();
    }
    if (queue.empty()) {
        return false;
    }
    queue.front()->transform().SetSiblingIndex(siblingIndex);
    queue.pop_front();
    return true;
}

}  // namespace

void UIUtils::SetupGridPattern(eng::GridLayoutGroup& grid, const GridCellPattern& pattern,
                               const std::vector<eng::GameObject*>& emptyChildren,
                               const std::function<bool(eng::GameObject&)>& isRewardCell) {
    // Negative sizes count as 0, which leaves the placing loops with nothing to do.
    const int columns = std::max(pattern.columns, 0);
    const int rows = std::max(pattern.rows, 0);
    grid.SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(columns);

    // Collected before any move, because SetSiblingIndex changes the child order this loop walks.
    std::deque<eng::GameObject*> rewards;
    for (eng::Transform* child : grid.transform().children()) {
        eng::GameObject& object = child->gameObject();
        if (object.activeSelf() && isRewardCell(object)) {
            rewards.push_back(&object);
        }
    }

    // A 3 x 4 pattern with 5 rewards needs 7 fillers, or fewer if the list is shorter. More
    // rewards than cells gives 0; a negative count would wrap to a huge one in the cast.
    const std::size_t emptyCount =
        std::min(emptyChildren.size(),
                 static_cast<std::size_t>(std::max<long>(
                     0, static_cast<long>(columns) * rows - static_cast<long>(rewards.size()))));
    std::deque<eng::GameObject*> empties;
    for (std::size_t k = 0; k < emptyCount; ++k) {
        if (emptyChildren[k] != nullptr) {
            emptyChildren[k]->SetActive(true);
            empties.push_back(emptyChildren[k]);
        }
    }

    bool mismatch = false;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const bool reward = pattern.isRewardCell && pattern.isRewardCell(i, j);
            // With 4 rows, column 2 and row 1 give position 9. Positions rise from 0, so as long
            // as no cell is skipped a later move does not shift children already placed.
            if (!PlaceNext(reward ? rewards : empties, rows * i + j)) {
                mismatch = true;
            }
        }
    }
    if (mismatch) {
        eng::Log::Error("UIUtils.SetupGridPattern: the pattern does not match the cells");
    }
}

}  // namespace kyv
