#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace kyv {

class IMerge;

// One collider found under a dropped ghost: the board object it belongs to (nullptr for
// anything else, a wall say) and its object's position.
struct MergeCandidate {
    IMerge* item = nullptr;
    eng::Vec2 position{};
};

// The partner a dragged object merges with when dropped at `at`, given what the overlap
// query found there (in the query's order), or nullptr. The hits are ordered nearest first
// by their object's squared distance (equal distances keep the query's order); only the
// first count - 1 of them are examined, so the farthest is never taken and a single hit
// merges nothing. The first examined object that the dragged one accepts is the partner.
IMerge* FindMergePartner(IMerge& dragged, eng::Vec2 at, std::vector<MergeCandidate> hits);

}  // namespace kyv
