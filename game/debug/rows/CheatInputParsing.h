#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace kyv {

// A typed text that does not read as the number a row expects. Rows let it leave their
// action; the page's message boundary reports it.
class CheatFormatError : public std::runtime_error {
  public:
    explicit CheatFormatError(const std::string& text);
};

// Typed texts as numbers: surrounding white space is allowed, anything else that is not
// part of the number (or a value out of the type's range) throws CheatFormatError.
std::int32_t ParseCheatInt(std::string_view text);
std::int64_t ParseCheatLong(std::string_view text);
float ParseCheatFloat(std::string_view text);
double ParseCheatDouble(std::string_view text);

// The text form of a value, as a row's input shows it ("5", "0.5", "True"): numbers in their
// shortest form that reads back as the same value.
template <typename T>
std::string CheatValueText(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        return fmt::format("{}", value);
    }
}

}  // namespace kyv
