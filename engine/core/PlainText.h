#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Small text helpers on ASCII rules, whatever the process locale. White space is
// ' ', '\t', '\n', '\v', '\f' and '\r'.

std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
// Only 'A'-'Z' change.
std::string ToLowerAscii(std::string_view text);
// True for empty text and text of white space only.
bool IsBlank(std::string_view text);
// Bytes as lower-case hexadecimal digits, two a byte.
std::string HexLower(const void* bytes, std::size_t size);

// The whole text, white space around it ignored, read as a decimal whole number of the
// type (a leading '+' allowed, not before '-'); false for anything else, "12abc" and values
// out of the type's range included.
bool ParseWholeNumber(std::string_view text, int& out);
bool ParseWholeNumber(std::string_view text, std::int64_t& out);
// The same for a decimal number in the invariant form ('.' decimal point).
bool ParseDecimalNumber(std::string_view text, float& out);
bool ParseDecimalNumber(std::string_view text, double& out);

}  // namespace eng
