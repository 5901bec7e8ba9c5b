#pragma once

#include <string>

namespace KYV {

// Splits a number of seconds into days, hours, minutes and seconds and writes it as a
// countdown text.
class ITimeService {
  public:
    virtual ~ITimeService() = default;
    virtual void SetTotalSeconds(int seconds) = 0;
    virtual int GetSeconds() const = 0;
    virtual int GetMinutes() const = 0;
    virtual int GetHours() const = 0;
    virtual std::string GetTimeString(bool withSpace) const = 0;
};

}  // namespace KYV
