/*
 * Splits a number of seconds into calendar-like parts and renders them as text. SetTotalSeconds
 * stores the parts, and both text methods only read them, so the text reflects the last value set.
 * Each part is padded by TwoDigits and joined by Join.
 */
#include "game/core/time/KyvTimeModule.h"

#include <cstdlib>
#include <initializer_list>

namespace KYV {

void TimeModule::SetTotalSeconds(int value) {
    totalSeconds = value;
    days = value / 86400;
    // For 90061 s this is 25 - 24 = 1, and the whole text reads "01:01:01:01".
    hours = value / 3600 - days * 24;
    minutes = (value % 3600) / 60;
    seconds = value % 60;
}

std::string TimeModule::TwoDigits(int value) const {
    // Widened first, since the magnitude of the smallest int does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    // Only the length of `format` counts, and longer numbers are not cut: 123 stays "123".
    if (digits.size() < format.size()) {
        digits.insert(0, format.size() - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

namespace {

std::string Join(std::initializer_list<std::string> parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

}  // namespace

std::string TimeModule::GetTimeString(bool withSpace) const {
    const std::string& separator = withSpace ? split2 : split;
    if (days > 0) {
        return Join({TwoDigits(days), TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)},
                    separator);
    }
    if (hours > 0) {
        return Join({TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)}, separator);
    }
    if (minutes > 0) {
        return Join({TwoDigits(minutes), TwoDigits(seconds)}, separator);
    }
    return TwoDigits(seconds);
}

// Keeps the hours even at zero: 65 s gives "00:01:05", where GetTimeString gives "01:05".
std::string TimeModule::GetTimeStringMin3(bool withSpace) const {
    const std::string& separator = withSpace ? split2 : split;
    if (days > 0) {
        return Join({TwoDigits(days), TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)},
                    separator);
    }
    return Join({TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)}, separator);
}

}  // namespace KYV
