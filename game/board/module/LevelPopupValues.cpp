/*
 * Passes values from the game module to the level popups through one LevelPopupSettings object
 * held in the pool, so the popups need no access to the module's configuration.
 */
#include "game/board/module/LevelPopupValues.h"

#include "game/board/module/GameModuleConfig.h"
#include "game/board/module/ReviveConfig.h"
#include "game/core/registry/Pool.h"
#include "game/ui/level/LevelPopupSettings.h"

namespace kyv {

void FillLevelPopupSettings(const GameModuleConfig& config) {
    auto settings = Pool::Get<LevelPopupSettings>();
    settings->rewardWinLevel = config.rewardWinLevel;
    settings->levelShowX2Reward = config.levelShowX2Reward;
    // Without a revive configuration the price already in the settings stays.
    if (config.reviveConfig) {
        settings->reviveCost = config.reviveConfig->cost;
    }
}

void SetLevelPopupDifficulty(int difficulty) {
    // A number outside the enum is ignored and the previous difficulty stays. The check relies on
    // Normal being the lowest value and SuperHard the highest.
    if (difficulty >= static_cast<int>(LevelDifficulties::Normal) &&
        difficulty <= static_cast<int>(LevelDifficulties::SuperHard)) {
        Pool::Get<LevelPopupSettings>()->ingameLevelDifficulty =
            static_cast<LevelDifficulties>(difficulty);
    }
}

}  // namespace kyv
