#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KYV {

// An A/B variant name, "AB_<date>_v<number>", split on every "_". The one reader of that
// form for the local and remote tests, the version history and the analytics value.
struct VariantName {
    std::vector<std::string> parts;

    // Whether the name has at least the three parts of the form.
    bool HasAllParts() const { return parts.size() >= 3; }
    // The second part as a whole number; none when it is missing or not one.
    std::optional<int> Date() const;
    // The third part without its first letter as a whole number; none when it is missing or
    // not one.
    std::optional<int> Version() const;
};

VariantName ParseVariantName(std::string_view name);

}  // namespace KYV
