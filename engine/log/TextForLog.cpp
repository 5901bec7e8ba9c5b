/*
 * Copies printable ASCII through and turns every other byte, and the backslash, into a
 * four-character hex escape.
 */
#include "engine/log/TextForLog.h"

namespace eng {

std::string TextForLog(std::string_view text, std::size_t maxChars) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // The cut comes before escaping, so the result can reach four times maxChars: a newline
    // becomes \x0a.
    text = text.substr(0, maxChars);
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            escaped.push_back(c);
        } else {
            escaped += "\\x";
            escaped.push_back(kDigits[byte >> 4]);
            escaped.push_back(kDigits[byte & 0x0F]);
        }
    }
    return escaped;
}

}  // namespace eng
