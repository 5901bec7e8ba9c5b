/*
 * Sorts its own copy of the hits by distance and returns the first one the dragged object accepts.
 */
#include "game/board/drag/MergePartner.h"

#include <algorithm>

#include "game/board/items/IMerge.h"

namespace kyv {

IMerge* FindMergePartner(IMerge& dragged, eng::Vec2 at, std::vector<MergeCandidate> hits) {
    if (!dragged.IsMergeable() || hits.size() < 2) {
        return nullptr;
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [at](const MergeCandidate& a, const MergeCandidate& b) {
                         return (a.position - at).SqrLength() < (b.position - at).SqrLength();
                     });
    // With three hits, indexes 0 and 1 are tried and 2 is left out.
    for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
        IMerge* candidate = hits[i].item;
        if (candidate != nullptr && dragged.IsSameTypeItem(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace kyv
