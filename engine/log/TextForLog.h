#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Outside text (a request path, a name from a reply) made safe for a log line: at most
// `maxChars` of it, and every control byte, '\' and byte above 0x7e written as "\xNN", so
// the text can neither break the line nor pass for another entry.
std::string TextForLog(std::string_view text, std::size_t maxChars = std::string_view::npos);

}  // namespace eng
