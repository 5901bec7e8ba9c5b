#pragma once

#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace kyv {

// One level of a special item kind: its picture, the payout of a collected normal item, the
// price of popping a bubble and the payout of a popped bubble (two variants, one per
// gift-bubble setting).
struct SpecialLevel {
    std::shared_ptr<eng::Sprite> sprite;
    int reward = 0;
    int popRequire = 0;
    int popReward = 0;
    int popRewardV2 = 0;

    // The popped bubble's payout under the current flags.
    int Reward() const;
};

// A wave's size for a points threshold (two thresholds, one per gift-bubble setting).
struct SpawnConfig {
    int point = 0;
    int pointV2 = 0;
    int spawnCount = 0;

    int Point() const;
};

// A bubble's level for a balance threshold.
struct BubbleSpawnConfig {
    int currencyCount = 0;
    int spawnLevel = 0;
};

}  // namespace kyv
