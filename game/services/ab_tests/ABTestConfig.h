#pragma once

#include <string>

namespace KYV {

// One local A/B test: its key ("AB_" followed by the date as yyyymmdd), whether it may
// assign players, and the platform it belongs to (blank: every platform). Its variants are
// named by the key, "_v" and the variant number.
class ABTestConfig {
  public:
    std::string KeyName;
    bool IsActive = false;
    std::string platform;

    // True when `name` or the test's platform is blank, else the two compared without
    // letter case.
    bool IsPlatform(const std::string& name) const;
};

}  // namespace KYV
