#pragma once

#include <nlohmann/json.hpp>

#include "game/core/json/Dictionary.h"

namespace kyv::json {

// A JSON value whose objects keep their members in insertion order, so records are written
// in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace kyv::json
