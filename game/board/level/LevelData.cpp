/*
 * Reads a level's difficulty from its config record, on top of what the base class reads.
 */
#include "game/board/level/LevelData.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void LevelData::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    int value = static_cast<int>(difficulty);
    reader.Read("difficulty", value);
    // Numbers outside the range leave difficulty unchanged.
    if (value >= static_cast<int>(LevelDifficulties::Normal) &&
        value <= static_cast<int>(LevelDifficulties::SuperHard)) {
        difficulty = static_cast<LevelDifficulties>(value);
    }
}

}  // namespace kyv
