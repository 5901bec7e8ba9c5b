#pragma once

#include "game/core/events/EventKey.h"

namespace kyv {

// The names of every event of the game and the payload records they carry. Names are
// constants of this holder and of its nested domain holders (EventList::Life::LIFE_UPDATED),
// payloads are records nested in the same domain (EventList::Life::LifeUpdatedData). Names
// are compared exactly: "GamePlay." and "Gameplay." are different prefixes and both occur.
// Each domain is defined in its own header under game/core/events/list/;
// game/core/events/EventList.h includes them all.
struct EventList {
    static constexpr EventKey<> NONE{"NONE"};
    static constexpr EventKey<> SAVE_DATA{"SAVE_DATA"};
    static constexpr EventKey<> APPLICATION_PAUSE{"APPLICATION_PAUSE"};
    static constexpr EventKey<> APPLICATION_QUIT{"APPLICATION_QUIT"};

    struct Ads;
    struct Audio;
    struct Bomb;
    struct Currency;
    struct Energy;
    struct FreezeBooster;
    struct GamePass;
    struct Helper;
    struct IAP;
    struct LevelChest;
    struct StarChest;
    struct Life;
    struct LootBox;
    struct PiggyBank;
    struct ShopDailyReward;
    struct Time;
    struct TrashBin;
    struct UI;
    struct Vibration;
    struct GamePlay;
    struct GameTutorial;
    struct MainTutorial;
    struct Service;
    struct Leaderboard;
    struct SpawnSpecialItem;
};

}  // namespace kyv
