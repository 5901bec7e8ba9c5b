/*
 * Trims, lowercases, hex-encodes and parses text by fixed ASCII rules, independent of the locale.
 * The number parsers share ParseAll, which trims first and then requires the whole remainder to be
 * a number.
 */
#include "engine/core/PlainText.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace eng {
namespace {

// The range from '\t' to '\r' also covers newline, vertical tab and form feed.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A leading '+' is part of a number as people type it; from_chars does not take it.
std::string_view WithoutPlus(std::string_view text) {
    // "+-5" keeps its plus so that from_chars refuses it instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// " +12 " gives 12. "12px" stops at the p and gives false, though out already holds 12, so callers
// must go by the result.
template <typename T>
bool ParseAll(std::string_view text, T& out) {
    text = WithoutPlus(TrimView(text));
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

// The result views the caller's characters and must not outlive them.
std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes outside A to Z stay as they are, which keeps UTF-8 sequences intact.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

std::string HexLower(const void* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* byte = static_cast<const unsigned char*>(bytes);
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0xAB becomes "ab".
        hex.push_back(kDigits[byte[i] >> 4]);
        hex.push_back(kDigits[byte[i] & 0x0f]);
    }
    return hex;
}

bool ParseWholeNumber(std::string_view text, int& out) {
    return ParseAll(text, out);
}

bool ParseWholeNumber(std::string_view text, std::int64_t& out) {
    return ParseAll(text, out);
}

bool ParseDecimalNumber(std::string_view text, float& out) {
    return ParseAll(text, out);
}

bool ParseDecimalNumber(std::string_view text, double& out) {
    return ParseAll(text, out);
}

}  // namespace eng
