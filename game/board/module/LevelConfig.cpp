/*
 * Maps a player's level, which can grow without limit, onto the finite level list. GetLevel folds
 * the number back into the loop, and GetLevelData turns the result into a list index.
 */
#include "game/board/module/LevelConfig.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "game/board/level/LevelData.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {

int LevelConfig::GetLevel(int level) const {
    // Zero and negative levels pass through unchanged too; GetLevelData rejects them.
    if (level <= maxLevel) {
        return level;
    }
    const long long loopLength = static_cast<long long>(maxLevel) + 1 - levelStartLoop;
    if (levelStartLoop < 1 || loopLength <= 0) {
        return maxLevel;
    }
    // With maxLevel 30 and levelStartLoop 11 the loop has 20 levels: 31 gives offset 0 and level
    // 11, 50 gives 19 and level 30, and 51 starts again at 11. The long long arithmetic keeps
    // extreme values from overflowing int.
    const long long offset = (static_cast<long long>(level) - maxLevel - 1) % loopLength;
    const int looped = static_cast<int>(levelStartLoop + offset);
    eng::Log::Error(fmt::format("{}", looped));
    return looped;
}

std::shared_ptr<LevelData> LevelConfig::GetLevelData(int playerLevel) const {
    const int level = GetLevel(playerLevel);
    // Levels count from 1 and the list from 0. The size is checked apart from maxLevel because the
    // list may be shorter.
    if (level < 1 || static_cast<std::size_t>(level) > listLevels.size()) {
        throw std::out_of_range(fmt::format("no level data for level {}", level));
    }
    return listLevels[static_cast<std::size_t>(level - 1)];
}

void LevelConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.ReadRefList("listLevels", listLevels);
    reader.Read("maxLevel", maxLevel);
    reader.Read("levelStartLoop", levelStartLoop);
}

void LevelConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.List(listLevels);
}

}  // namespace kyv
