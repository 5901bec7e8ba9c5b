#pragma once

namespace kyv {

// The countdown layouts of TimeUtils::FormatTimeSpan.
enum class TimeFormat {
    FullTime = 0,
    PlainSeconds = 1,
    MinutesSeconds = 2,
    HoursMinutesSeconds = 3,
    SpacedMinutesSeconds = 4,
    DetailSpacedHoursMinutesSeconds = 5,
};

}  // namespace kyv
