#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// A pair of ints saved as {"Item1": a, "Item2": b}, the form older saves already hold.
struct IntPair {
    int Item1 = 0;
    int Item2 = 0;

    bool operator==(const IntPair&) const = default;

    MJ_JSON_FIELDS(Item1, Item2)
};

// The game module's record: the level of the last new game with a play count, whether a
// game was showing when the app last ended (the lives module takes a life for that at the
// next launch), and when the app last paused or quit (local ticks).
class GameSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.GameModule";

    bool isInit = false;
    IntPair levelPlayCount{1, 0};
    bool isInGameLastSession = false;
    std::int64_t lastPauseAppTicks = 0;

    std::string Key() const override { return kKey; }
    // Applies the defaults of a new record once.
    void Init() override;
    void SetLevelPlayCount(int level, int playCount) { levelPlayCount = {level, playCount}; }
    void SetInGameLastSession(bool isInGame) { isInGameLastSession = isInGame; }
    void SetLastPauseAppTicks(std::int64_t ticks) { lastPauseAppTicks = ticks; }
    // Takes the fields of saved JSON; unreadable JSON leaves the defaults.
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, levelPlayCount, isInGameLastSession, lastPauseAppTicks)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
