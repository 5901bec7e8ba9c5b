#include "game/ui/format/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace kyv::decimal_text {
namespace {

constexpr double kPlainUpper = 1e15;
constexpr double kPlainLower = 1e-5;

// Turns the C library's "1e+15" into the invariant "1E+15".
std::string UpperExponent(std::string text) {
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

template <typename T>
std::string ShortestOf(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    char buffer[512];
    const double magnitude = std::fabs(static_cast<double>(value));
    const bool plain = magnitude < kPlainUpper && magnitude >= kPlainLower;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    if (result.ec != std::errc()) {
        return "0";
    }
    return UpperExponent(std::string(buffer, result.ptr));
}

// Adds one to the last digit of `digits` (a run of decimal digits, possibly with a '.'),
// carrying leftwards; a carry out of the first digit adds a leading "1".
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') {
            continue;
        }
        if (digits[i] == '9') {
            digits[i] = '0';
            continue;
        }
        ++digits[i];
        return;
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string Shortest(double value) {
    return ShortestOf(value);
}

std::string Shortest(float value) {
    return ShortestOf(value);
}

std::string UpToDecimals(double value, int maxDecimals) {
    if (std::isnan(value) || std::isinf(value)) {
        return Shortest(value);
    }
    if (maxDecimals < 0) {
        maxDecimals = 0;
    }
    const bool negative = std::signbit(value);
    // glibc prints the exact decimal expansion of a double; 60 decimals reach far past
    // every digit that can decide the rounding of a value this text is used for.
    constexpr int kExactDecimals = 60;
    std::string exact(400, '\0');
    const int written =
        std::snprintf(exact.data(), exact.size(), "%.*f", kExactDecimals, std::fabs(value));
    if (written <= 0 || static_cast<std::size_t>(written) >= exact.size()) {
        return Shortest(value);
    }
    exact.resize(static_cast<std::size_t>(written));
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + 1 + static_cast<std::size_t>(maxDecimals));
    const char decider = exact[point + 1 + static_cast<std::size_t>(maxDecimals)];
    if (decider >= '5') {
        IncrementDigits(kept);
    }
    // Trailing zeros and a bare point go: "0.##" writes no zero decimals.
    if (kept.find('.') != std::string::npos) {
        while (!kept.empty() && kept.back() == '0') {
            kept.pop_back();
        }
        if (!kept.empty() && kept.back() == '.') {
            kept.pop_back();
        }
    }
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero) ? "-" + kept : kept;
}

std::string ScientificOneDecimal(double value) {
    if (std::isnan(value) || std::isinf(value)) {
        return Shortest(value);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1E", value);
    std::string text(buffer);
    const std::size_t e = text.find('E');
    if (e == std::string::npos || e + 2 > text.size()) {
        return text;
    }
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3) {
        exponent.insert(exponent.begin(), '0');
    }
    return text.substr(0, e + 2) + exponent;
}

}  // namespace kyv::decimal_text
