#pragma once

#include <string>

namespace KYV {

// One local A/B test: its key ("AB_" followed by the date as yyyymmdd); its variants are
// named by the key, "_v" and the variant number.
class ABTestConfig {
  public:
    std::string KeyName;
};

}  // namespace KYV
