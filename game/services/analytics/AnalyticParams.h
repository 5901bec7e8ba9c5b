#pragma once

#include <string>
#include <variant>

#include "game/core/json/Dictionary.h"

namespace KYV {

// One parameter value of an analytics event: a number, a text or a boolean.
using AnalyticValue = std::variant<int, float, double, bool, std::string>;

// An event's parameters: text keys in the order they were added. Setting a key that is
// present replaces its value in place; a new key goes at the end.
using AnalyticParams = kyv::json::Dictionary<AnalyticValue>;

}  // namespace KYV
