#pragma once

#include <string>
#include <vector>

#include "game/board/level/LevelDifficulties.h"
#include "game/core/config/BaseConfig.h"

namespace kyv {

// The looks of the play button for one difficulty (picture and text material, by name).
struct LevelDifficultyData {
    LevelDifficulties difficulty = LevelDifficulties::Normal;
    std::string spriteBtnPlay;
    std::string matTxtBtnPlay;
};

class LevelDifficultyConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(LevelDifficultyConfig, "_KYV.LevelDifficultyConfig")

    std::vector<LevelDifficultyData> listDatas;

    // The first entry of that difficulty, or nullptr.
    const LevelDifficultyData* GetData(LevelDifficulties difficulty) const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
