#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/events/shared/HelperTypes.h"

namespace kyv {

// Every helper type in declaration order.
inline constexpr std::array<HelperTypes, 1> kAllHelperTypes = {HelperTypes::None};

// The type's name as the enumeration writes it ("None").
std::string HelperTypeName(HelperTypes type);
// The same in lower case, as analytics report it ("none").
std::string HelperTypeLowerName(HelperTypes type);
// The type of exactly that name (case included), if any.
std::optional<HelperTypes> HelperTypeFromName(std::string_view name);

}  // namespace kyv
