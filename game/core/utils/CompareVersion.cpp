/*
 * Parses two dotted version texts and orders them number by number. The five public tests share
 * Compare, which gives no ordering unless both texts parse, and each test then returns false. A
 * false IsHigher therefore does not imply a true IsLowerOrEqual, so one test cannot be replaced by
 * negating its opposite.
 */
#include "game/core/utils/CompareVersion.h"

#include <array>
#include <charconv>
#include <limits>

#include "engine/log/Log.h"

namespace kyv {
namespace {

std::optional<Version> ParseOrLog(std::string_view text) {
    auto parsed = Version::Parse(text);
    if (!parsed) {
        eng::Log::ErrorF("CompareVersion: \"{}\" is not a version", text);
    }
    return parsed;
}

std::optional<std::strong_ordering> Compare(std::string_view version,
                                            std::string_view compareVersion) {
    // Both texts are parsed before either result is checked, so two bad texts log two errors.
    auto left = ParseOrLog(version);
    auto right = ParseOrLog(compareVersion);
    if (!left || !right) {
        return std::nullopt;
    }
    // Members are compared as integers in declaration order, so 1.10 ranks above 1.9.
    return *left <=> *right;
}

}  // namespace

std::optional<Version> Version::Parse(std::string_view text) {
    // Build and revision keep -1 when absent; major and minor are overwritten in every accepted
    // text, since fewer than two components are refused.
    std::array<int, 4> parts{0, 0, -1, -1};
    std::size_t count = 0;
    std::size_t pos = 0;
    while (true) {
        // A fifth component is refused here, before it could be written past the array.
        if (count == parts.size()) {
            return std::nullopt;
        }
        std::size_t dot = text.find('.', pos);
        std::string_view piece =
            text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        // An empty text and a leading, doubled or trailing dot, as in "1..2" or "1.2.", end up
        // here.
        if (piece.empty()) {
            return std::nullopt;
        }
        // from_chars would accept a minus sign and stop quietly at a suffix; this check refuses
        // both "-1" and "2b".
        for (char c : piece) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
        }
        int value = 0;
        auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (result.ec != std::errc() || result.ptr != piece.data() + piece.size()) {
            return std::nullopt;  // beyond the int range
        }
        parts[count++] = value;
        if (dot == std::string_view::npos) {
            break;
        }
        // After a trailing dot pos equals the text length, which substr still accepts and answers
        // with an empty piece.
        pos = dot + 1;
    }
    if (count < 2) {
        return std::nullopt;
    }
    return Version{parts[0], parts[1], parts[2], parts[3]};
}

bool CompareVersion::IsHigher(std::string_view version, std::string_view compareVersion) {
    auto order = Compare(version, compareVersion);
    return order && *order > 0;
}

bool CompareVersion::IsLower(std::string_view version, std::string_view compareVersion) {
    auto order = Compare(version, compareVersion);
    return order && *order < 0;
}

bool CompareVersion::IsEqual(std::string_view version, std::string_view compareVersion) {
    auto order = Compare(version, compareVersion);
    return order && *order == 0;
}

bool CompareVersion::IsHigherOrEqual(std::string_view version, std::string_view compareVersion) {
    auto order = Compare(version, compareVersion);
    return order && *order >= 0;
}

bool CompareVersion::IsLowerOrEqual(std::string_view version, std::string_view compareVersion) {
    auto order = Compare(version, compareVersion);
    return order && *order <= 0;
}

}  // namespace kyv
