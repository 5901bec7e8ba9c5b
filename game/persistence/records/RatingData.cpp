/*
 * Gates the rating prompt by elapsed UTC ticks, not calendar days: 23 hours across midnight is not
 * enough.
 */
#include "game/persistence/records/RatingData.h"

#include "engine/core/Clock.h"

namespace kyv {

bool RatingData::IsPastADay(DateTime time) {
    return eng::Clock::UtcNowTicks() - time.Ticks() >= eng::kTicksPerDay;
}

bool RatingData::CheckValidToShowDialog() const {
    if (appRatingRequested) {
        return false;
    }
    return IsPastADay(lastTimeRequest);
}

}  // namespace kyv
