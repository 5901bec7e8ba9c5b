#include "game/debug/rows/CheatInputParsing.h"

#include <charconv>
#include <cmath>

namespace kyv {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename T>
T ParseNumber(std::string_view text) {
    std::string_view number = Trimmed(text);
    // A leading "+" is part of a number as players type it; from_chars does not take it.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') {
        number.remove_prefix(1);
    }
    T value{};
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc() || stop != end) {
        throw CheatFormatError(std::string(text));
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            throw CheatFormatError(std::string(text));
        }
    }
    return value;
}

}  // namespace

CheatFormatError::CheatFormatError(const std::string& text)
    : std::runtime_error("Input string was not in a correct format: \"" + text + "\"") {}

std::int32_t ParseCheatInt(std::string_view text) {
    return ParseNumber<std::int32_t>(text);
}

std::int64_t ParseCheatLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

float ParseCheatFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

double ParseCheatDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

}  // namespace kyv
