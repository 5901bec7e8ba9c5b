#pragma once

#include "game/core/json/JsonFields.h"
#include "game/core/utils/DateTime.h"

namespace kyv {

// The rating prompt's record in the player data.
struct RatingData {
    bool appRatingRequested = false;
    bool sentFeedback = false;
    DateTime lastTimeRequest;
    int lastRating = 0;

    // Whether the current UTC time is at least one whole day after `time`.
    static bool IsPastADay(DateTime time);
    // False once a rating was requested; otherwise whether a day has passed since the last
    // request (true on a fresh record).
    bool CheckValidToShowDialog() const;

    MJ_JSON_FIELDS(appRatingRequested, sentFeedback, lastTimeRequest, lastRating)
};

}  // namespace kyv
