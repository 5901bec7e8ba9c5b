#pragma once

#include <cstdint>
#include <string>

namespace KYV {

class ServiceData;

// The version and install bookkeeping of the services record at each launch. Times are the
// local clock as "yyyy-MM-ddTHH:mm:ssZ" (the T and the Z are literal letters).
class ServiceVersionBook {
  public:
    ServiceVersionBook() = delete;

    // First launch of the record: both versions and both times set. A new version: the
    // current version and the update time move on, and a legacy install time without "Z"
    // that reads as a date is rewritten in the pattern. The same version changes nothing.
    // `version` is trimmed of surrounding white space first.
    static void Apply(ServiceData& data, const std::string& version, std::int64_t nowLocalTicks);
    static std::string FormatTime(std::int64_t localTicks);
};

}  // namespace KYV
