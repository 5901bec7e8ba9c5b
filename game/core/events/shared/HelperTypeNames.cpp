/*
 * Turns helper types into names and back, with HelperTypeName as the source for the other two
 * functions.
 */
#include "game/core/events/shared/HelperTypeNames.h"

#include <algorithm>
#include <cctype>

namespace kyv {

std::string HelperTypeName(HelperTypes type) {
    switch (type) {
        case HelperTypes::None:
            return "None";
    }
    // A value outside the enumeration becomes its number, so 5 gives "5".
    return std::to_string(static_cast<int>(type));
}

std::string HelperTypeLowerName(HelperTypes type) {
    std::string name = HelperTypeName(type);
    // std::tolower must not get a negative char, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::optional<HelperTypes> HelperTypeFromName(std::string_view name) {
    for (HelperTypes type : kAllHelperTypes) {
        if (HelperTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace kyv
