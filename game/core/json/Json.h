#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kyv::json {

// A JSON value whose objects keep their members in insertion order, so records are written
// in declaration order.
using Json = nlohmann::ordered_json;

// A string-keyed dictionary that keeps insertion order, as saved dictionaries are written
// and read back in the order their entries were added. Look-ups are linear: meant for the
// small dictionaries of the save records.
template <typename Value>
using Dictionary = nlohmann::ordered_map<std::string, Value>;

}  // namespace kyv::json
