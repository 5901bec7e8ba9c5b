/*
 * Looks up bomb limits and bomb rows in tables read from the configuration, where list order
 * decides the result.
 */
#include "game/board/bombs/BombModuleConfig.h"

#include <algorithm>

#include "game/core/config/ConfigRecordList.h"

namespace kyv {

int BombModuleConfig::GetBombMax(int themeStickerCount) const {
    if (themeBombMaxList.empty()) {
        return 0;
    }
    // The comparison is strict: with rows 30 then 20, a count of 25 takes the second row, and so
    // does 30.
    for (const ThemeBombMax& row : themeBombMaxList) {
        if (row.themeSticker < themeStickerCount) {
            return row.bombMax;
        }
    }
    return themeBombMaxList.front().bombMax;
}

BombConfig BombModuleConfig::GetBombConfig(int index) const {
    if (bombConfigList.empty()) {
        return {};
    }
    const int last = static_cast<int>(bombConfigList.size()) - 1;
    // With three rows, index 5 reads row 2. The empty check must come first, because clamp needs a
    // valid range.
    return bombConfigList[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void BombModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    ReadRecordList(reader, "themeBombMaxList", themeBombMaxList);
    ReadRecordList(reader, "bombConfigList", bombConfigList);
    // The defuser's fill divides by the merge count.
    for (BombConfig& row : bombConfigList) {
        row.mergeDefuse = std::max(1, row.mergeDefuse);
    }
}

}  // namespace kyv
