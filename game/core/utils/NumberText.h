#pragma once

#include <cstdint>
#include <string>

namespace kyv::number_text {

// At least two digits with leading zeros; a negative number keeps its sign in front of the
// padded digits (-5 gives "-05").
std::string Pad2(std::int64_t value);

}  // namespace kyv::number_text
