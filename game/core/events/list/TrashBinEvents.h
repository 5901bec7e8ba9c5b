/*
 * Declares the two notifications about the trash upgrade and their payloads. One carries the four
 * state flags, the other repeats two of them together with the time left.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::TrashBin {
    struct TrashUpgradeTimerUpdateData;
    struct TrashUpgradeUpdateData;

    static constexpr EventKey<TrashUpgradeUpdateData> ON_TRASH_UPGRADE_UPDATED{
        "TrashBin.ON_TRASH_UPGRADE_UPDATED"};
    static constexpr EventKey<TrashUpgradeTimerUpdateData> ON_TRASH_UPGRADE_TIMER_UPDATED{
        "TrashBin.ON_TRASH_UPGRADE_TIMER_UPDATED"};

    // The constructor takes four bools in a row, so swapped arguments still compile; pass them in
    // field order.
    struct TrashUpgradeUpdateData {
        bool enableTrashUpgrade;
        bool isUnlock;
        bool isTrashUpgrade;
        bool isInfiniteTrashUpgrade;

        TrashUpgradeUpdateData(bool enableTrashUpgrade, bool isUnlock, bool isTrashUpgrade,
                               bool isInfiniteTrashUpgrade)
            : enableTrashUpgrade(enableTrashUpgrade),
              isUnlock(isUnlock),
              isTrashUpgrade(isTrashUpgrade),
              isInfiniteTrashUpgrade(isInfiniteTrashUpgrade) {}
    };

    // The flags repeat those of TrashUpgradeUpdateData, so a timer listener can tell an infinite
    // upgrade from a timed one without the other event.
    struct TrashUpgradeTimerUpdateData {
        bool isTrashUpgrade;
        bool isInfiniteTrashUpgrade;
        TimeSpan remainingTime;

        TrashUpgradeTimerUpdateData(bool isTrashUpgrade, bool isInfiniteTrashUpgrade,
                                    TimeSpan remainingTime)
            : isTrashUpgrade(isTrashUpgrade),
              isInfiniteTrashUpgrade(isInfiniteTrashUpgrade),
              remainingTime(remainingTime) {}
    };
};

}  // namespace kyv
