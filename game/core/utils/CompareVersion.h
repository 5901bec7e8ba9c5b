#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace kyv {

// A dotted version of two to four non-negative integer components
// (major.minor[.build[.revision]]). An absent component is -1, so it ranks below 0 and
// 1.2 is lower than 1.2.0.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    // None when `text` is not such a version.
    static std::optional<Version> Parse(std::string_view text);

    auto operator<=>(const Version&) const = default;
};

// Version comparisons of two texts. A text that is not a version logs an error and the
// comparison is false.
class CompareVersion {
  public:
    static bool IsHigher(std::string_view version, std::string_view compareVersion);
    static bool IsLower(std::string_view version, std::string_view compareVersion);
    static bool IsEqual(std::string_view version, std::string_view compareVersion);
    static bool IsHigherOrEqual(std::string_view version, std::string_view compareVersion);
    static bool IsLowerOrEqual(std::string_view version, std::string_view compareVersion);
};

}  // namespace kyv
