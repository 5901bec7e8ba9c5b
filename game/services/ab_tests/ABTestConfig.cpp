#include "game/services/ab_tests/ABTestConfig.h"

#include <algorithm>
#include <cctype>

namespace KYV {

bool ABTestConfig::IsPlatform(const std::string& name) const {
    const auto blank = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](unsigned char c) { return std::isspace(c) != 0; });
    };
    if (blank(name) || blank(platform)) {
        return true;
    }
    return std::equal(
        name.begin(), name.end(), platform.begin(), platform.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace KYV
