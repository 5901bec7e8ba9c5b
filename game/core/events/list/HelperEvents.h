/*
 * Reports a change in the count of one helper type, giving the values before and after so that a
 * listener can show the difference.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/HelperTypes.h"
#include "game/core/events/shared/TextAnimTypes.h"

namespace kyv {

struct EventList::Helper {
    struct HelperUpdatedData;

    static constexpr EventKey<HelperUpdatedData> HELPER_UPDATED{"Helper.HELPER_UPDATED"};

    struct HelperUpdatedData {
        HelperTypes type;
        TextAnimTypes animType;
        int oldValue;
        int newValue;

        // The values come before `animType`, unlike the member order; old 2 and new 5 mean a gain
        // of 3.
        HelperUpdatedData(HelperTypes type, int oldValue, int newValue, TextAnimTypes animType)
            : type(type), animType(animType), oldValue(oldValue), newValue(newValue) {}
    };
};

}  // namespace kyv
