#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/economy/records/RewardTypes.h"

namespace kyv {

// What is handed to the player: an id from the reward vocabulary ("Gem", "NoAds",
// "GamePass_Premium", ...), how its amount counts, a count for Number rewards and minutes
// for Time rewards. Records authored in configurations are shared by every reader; only
// TryCombine changes one, so callers combine copies.
struct RewardData {
    std::string id;
    RewardTypes type = RewardTypes::Number;
    int number = 0;
    int time = 0;

    RewardData() = default;
    // Infinite clears both amounts; Time sets the minutes and Number the count, leaving
    // the other amount as it was.
    RewardData(std::string id, RewardTypes type, int value);
    void SetData(std::string id, RewardTypes type, int value);

    // Adds the other's amount when the ids and types match (an Infinite record stays as it
    // is); otherwise nothing changes.
    void TryCombine(const RewardData& otherReward);
    RewardData Clone() const { return *this; }

    // "x50" for a Number, "30m" or "1.5h" for a Time, empty for Infinite.
    std::string GetDisplayText() const;
    std::string GetNumberText() const;
    std::string GetTimeText() const;

    // The ids the authoring tool offers; the game offers none.
    static std::vector<std::string> GetRewardIds() { return {}; }

    MJ_JSON_FIELDS(id, type, number, time)
};

// The sum of two rewards of the same id and type (both amounts 0 for Infinite), or none
// when the ids or the types differ.
std::unique_ptr<RewardData> operator+(const RewardData& a, const RewardData& b);

}  // namespace kyv
