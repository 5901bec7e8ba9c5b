#pragma once

#include <cstdint>
#include <string>

namespace kyv {

// The day's code that unlocks the debug menu: 6 decimal digits that change at 00:00 UTC.
// The whole hours from 1970-01-01 00:00 UTC to the day's start, plus a fixed offset (a
// setting), seed a 32-bit Mersenne Twister (std::mt19937, the same on every platform); its
// first draw modulo 1 000 000, left-padded with "0", is the code. The testers' tool computes
// the same. The code is never stored.
class DailyCode {
  public:
    // The code of the UTC day that holds `utcTicks` (100 ns ticks since 0001-01-01).
    static std::string ForUtcTicks(std::int64_t utcTicks, std::int64_t offset);
    // The code of the UTC day `daysSinceEpoch` days after 1970-01-01.
    static std::string ForDay(std::int64_t daysSinceEpoch, std::int64_t offset);
    // The code of today, by the engine's clock.
    static std::string Today(std::int64_t offset);
};

}  // namespace kyv
