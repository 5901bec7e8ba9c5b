/*
 * Stamps a level's start and end to measure its length, and turns the gating flags into module
 * names through one table of member pointers.
 */
#include "game/core/config/Game.h"

#include "game/core/utils/TimeUtils.h"

namespace kyv {

void Game::SetTimeStartLevel() {
    timeStartLevel = DateTime(TimeUtils::NowTicks());
}

void Game::SetTimeEndLevel() {
    timeEndLevel = DateTime(TimeUtils::NowTicks());
}

// An end 2.9 seconds after the start gives 2, and 2.9 seconds before it gives -2. Both stamps must
// be set first, since an unset one counts as the minimum date.
long long Game::TimeFinishLevel() const {
    // Integer division truncates toward zero, as the whole-seconds count does.
    return (timeEndLevel.Ticks() - timeStartLevel.Ticks()) / eng::kTicksPerSecond;
}

const std::vector<AbTestModuleFlag>& AbTestModuleFlags() {
    static const std::vector<AbTestModuleFlag> flags = {
        {"isHavePiggyBank", &Game::isHavePiggyBank, "_KYV.PiggyBankModule"},
        {"isHaveLevelChest", &Game::isHaveLevelChest, "_KYV.LevelChestModule"},
        {"isHaveLevelChestV2", &Game::isHaveLevelChestV2, "_KYV.LevelChestV2Module"},
        {"isHaveStarChest", &Game::isHaveStarChest, "_KYV.StarChestModule"},
        {"isHaveGamePass", &Game::isHaveGamePass, "_KYV.GamePassModule"},
    };
    return flags;
}

// Names come out in table order, and the result is empty when no flag is on.
std::vector<std::string> Game::AbTestModuleNames() const {
    std::vector<std::string> names;
    for (const AbTestModuleFlag& entry : AbTestModuleFlags()) {
        if (this->*entry.flag) {
            names.emplace_back(entry.moduleName);
        }
    }
    return names;
}

}  // namespace kyv
