#pragma once

#include <vector>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// A row of the freeze rule by theme size: boxes of themes with at least `themeTotalSticker`
// stickers freeze after every `stickerSpawnMakeFreeze` dispensed pieces (-1: never).
struct FreezeCondition {
    int themeTotalSticker = 0;
    int stickerSpawnMakeFreeze = -1;
};

// A row of the freeze length by freeze number: from the `freezeTime`-th freeze on, a freeze
// lasts `freezeDuration` seconds and ends at once for `unfreezePrice` gems
// (`unfreezePriceWhenBooster` while the quick-freeze booster is active).
struct FreezeDuration {
    int freezeTime = 0;
    int freezeDuration = 0;
    int unfreezePrice = 0;
    int unfreezePriceWhenBooster = 0;
};

// The freeze tables of the theme boxes: one pair for the normal rule and one for the
// increased variant that the flag Game.increaseFreezeTime selects. Rows are kept in ascending
// order of their threshold.
class FreezeConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(FreezeConfig, "_KYV.FreezeConfig")

    std::vector<FreezeCondition> freezeConditionList;
    std::vector<FreezeDuration> freezeDurationList;
    std::vector<FreezeCondition> freezeConditionListVerIncrease;
    std::vector<FreezeDuration> freezeDurationListVerIncrease;

    // Pieces per freeze for a theme of `themeTotalSticker` stickers: the last row whose size
    // is at most that, else the first row (-1 when there are no rows).
    int GetStickerSpawnMakeFreeze(int themeTotalSticker) const;
    // The row in force for the `freezeTime`-th freeze: the last row whose number is at most
    // that, else the first row (a zero row when there are none).
    FreezeDuration GetFreezeDuration(int freezeTime) const;

    // The tables the flag selects (the increased ones when `increased`).
    static int StickerSpawnMakeFreezeIn(const std::vector<FreezeCondition>& rows,
                                        int themeTotalSticker);
    static FreezeDuration FreezeDurationIn(const std::vector<FreezeDuration>& rows, int freezeTime);

    void Read(const ConfigReader& reader) override;

  private:
    bool Increased() const;
};

}  // namespace kyv
