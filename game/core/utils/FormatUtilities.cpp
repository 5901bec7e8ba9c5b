/*
 * Converts the seconds to ticks once, and the signed tick count then chooses one of three layouts.
 */
#include "game/core/utils/FormatUtilities.h"

#include <fmt/format.h>

#include <cstdlib>

#include "game/core/utils/TimeUtils.h"

namespace kyv {

std::string FormatUtilities::ConvertTimeInSecondToString(float seconds) {
    TimeSpan span(TimeUtils::SecondsToTicks(seconds));
    // The absolute values keep a minus sign out of the padded digits.
    int hours = std::abs(span.Hours());
    int minutes = std::abs(span.Minutes());
    int secs = std::abs(span.Seconds());
    if (span.Ticks() < eng::kTicksPerHour) {
        return fmt::format("{:02}:{:02}", minutes, secs);
    }
    if (span.Ticks() < eng::kTicksPerDay) {
        return fmt::format("{:02}:{:02}", hours, minutes);
    }
    // 90000 seconds reach this line and give 1:01:00, one day and one hour.
    return fmt::format("{}:{:02}:{:02}", span.Days(), hours, minutes);
}

}  // namespace kyv
