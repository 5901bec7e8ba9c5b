/*
 * Turns typed text into numbers through one template, which picks the decimal or whole-number
 * reader at compile time. Each public function only fixes the type, so a caller gets a value or a
 * CheatFormatError.
 */
#include "game/debug/rows/CheatInputParsing.h"

#include <cmath>
#include <type_traits>

#include "engine/core/PlainText.h"

namespace kyv {
namespace {

template <typename T>
T ParseNumber(std::string_view text) {
    T value{};
    bool read = false;
    if constexpr (std::is_floating_point_v<T>) {
        // A successful read is not enough here: an infinite or NaN result also counts as a format
        // error.
        read = eng::ParseDecimalNumber(text, value) && std::isfinite(value);
    } else {
        read = eng::ParseWholeNumber(text, value);
    }
    if (!read) {
        throw CheatFormatError(std::string(text));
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
