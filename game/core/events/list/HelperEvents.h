#pragma once

#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/HelperTypes.h"
#include "game/core/events/shared/TextAnimTypes.h"

namespace kyv {

struct EventList::Helper {
    static constexpr const char* HELPER_UPDATED = "Helper.HELPER_UPDATED";

    struct HelperUpdatedData {
        HelperTypes type;
        TextAnimTypes animType;
        int oldValue;
        int newValue;

        HelperUpdatedData(HelperTypes type, int oldValue, int newValue, TextAnimTypes animType)
            : type(type), animType(animType), oldValue(oldValue), newValue(newValue) {}
    };
};

}  // namespace kyv
