#pragma once

#include <string>

#include "game/persistence/records/PlayerSecret.h"
#include "tests/game/economy/EconomyFixture.h"

namespace kyv::test {

// The economy's modules with the player's record at hand: the progression features read
// the player level and the decorated themes from it.
class FeaturesTest : public EconomyTest {
  public:
    static PlayerSecret& Player() { return *Pool::Get<PlayerSecret>(); }
    // Marks themes decorated until `count` are.
    static void DecorateThemes(int count) {
        for (int i = Player().GetDecoratedCollectionCount(); i < count; ++i) {
            Player().collectionStateDict["theme_" + std::to_string(i)] = CollectionState::Decorated;
        }
    }
    static RewardData GemsReward(int count) {
        return RewardData("Gem", RewardTypes::Number, count);
    }
};

}  // namespace kyv::test
