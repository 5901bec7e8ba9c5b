#pragma once

#include <cstdint>
#include <string>

#include "game/core/time/ITimeService.h"

namespace KYV {

// The services hub's time-formatting value (named `KYV.TimeModule` in the game's design,
// beside the time service of the module layer): a number of seconds split into days,
// hours, minutes and seconds, written with two digits per part.
class TimeModule : public ITimeService {
  public:
    std::int64_t totalSeconds = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string format = "00";
    std::string split = ":";
    std::string split2 = " : ";

    // days = s / 86400, hours = s / 3600 - days x 24, minutes = (s mod 3600) / 60,
    // seconds = s mod 60 (integer division).
    void SetTotalSeconds(int totalSeconds) override;
    int GetSeconds() const override { return seconds; }
    int GetMinutes() const override { return minutes; }
    int GetHours() const override { return hours; }
    // The parts from the largest one above 0 down to the seconds: days, hours, minutes,
    // seconds; hours, minutes, seconds; minutes, seconds; or the seconds alone. Joined by
    // `split2` with spaces, else by `split`.
    std::string GetTimeString(bool withSpace) const override;
    // Days, hours, minutes and seconds when days are above 0, else always hours, minutes
    // and seconds.
    std::string GetTimeStringMin3(bool withSpace) const;

  private:
    // A part with at least as many digits as `format` has zeros (the sign in front).
    std::string TwoDigits(int value) const;
};

}  // namespace KYV
