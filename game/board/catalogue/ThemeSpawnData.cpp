/*
 * Turns a row of the static table into a vector that the caller owns and may change.
 */
#include "game/board/catalogue/ThemeSpawnData.h"

#include "game/board/spawn_orders/StaticSpawnData.h"

namespace kyv {

std::vector<int> ThemeSpawnData::GetSpawnData(int objectCount) {
    auto row = StaticSpawnData::GetSpawnData(objectCount);
    if (!row) {
        return {};
    }
    return std::vector<int>(row->begin(), row->end());
}

}  // namespace kyv
