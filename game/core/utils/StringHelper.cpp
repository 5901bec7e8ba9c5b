/*
 * Cuts, trims and formats text. The search helpers find byte positions in string views and copy
 * only the result, so the caller's text stays as it was. Between calls the code keeps just the
 * cache of number texts; the file size text also depends on the process's C locale.
 */
#include "game/core/utils/StringHelper.h"

#include <fmt/format.h>

#include <clocale>
#include <unordered_map>

namespace kyv {
namespace {

// UTF-8 marks the bytes inside a character with the top bits 10: 0xA9 masks to 0x80 and matches,
// while the lead byte 0xC3 masks to 0xC0 and does not.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A positive `count` / `unit` in tenths, rounded half away from zero, as "whole<mark>tenth".
// Integer maths keeps midpoints such as 1.25 exact.
std::string OneDecimal(std::int64_t count, std::int64_t unit) {
    // Whole units and the remainder are scaled separately, so the full `count` is never multiplied
    // by 10. For 1280 / 1024 this is 10 + (2560 + 512) / 1024 = 13, shown as 1.3.
    std::int64_t tenths = count / unit * 10 + (count % unit * 10 + unit / 2) / unit;
    const char* mark = std::localeconv()->decimal_point;
    return fmt::format("{}{}{}", tenths / 10, mark != nullptr && *mark != '\0' ? mark : ".",
                       tenths % 10);
}

}  // namespace

const std::string& StringHelper::GetNumber(int number) {
    static std::unordered_map<int, std::string> s_MapNumber;
    auto it = s_MapNumber.find(number);
    if (it == s_MapNumber.end()) {
        it = s_MapNumber.emplace(number, std::to_string(number)).first;
    }
    // References to map elements survive a rehash, so texts handed out earlier stay valid while
    // the cache grows.
    return it->second;
}

std::string StringHelper::RemoveBetweenString(std::string_view original, std::string_view start,
                                              std::string_view end) {
    std::size_t startPos = original.find(start);
    if (startPos == std::string_view::npos) {
        return std::string(original);
    }
    std::size_t afterStart = startPos + start.size();
    std::size_t endPos = original.find(end, afterStart);
    // An empty `end` is found at `afterStart` itself, so it also leaves the text unchanged.
    if (endPos == std::string_view::npos || endPos == afterStart) {
        return std::string(original);
    }
    std::string result(original.substr(0, startPos));
    result += original.substr(endPos + end.size());
    return result;
}

std::string StringHelper::RemoveBetweenParenthesis(std::string_view original) {
    return RemoveBetweenString(original, "(", ")");
}

std::string StringHelper::GetBetweenString(std::string_view original, std::string_view start,
                                           std::string_view end, bool includeStartEndString) {
    std::size_t startPos = original.find(start);
    if (startPos == std::string_view::npos) {
        return "";
    }
    std::size_t afterStart = startPos + start.size();
    // In "a[b]c" the markers are at 1 and 3: the plain result is the one byte from 2, "b", and the
    // result with markers is the 3 bytes from 1, "[b]".
    std::size_t endPos = end.empty() ? original.size() : original.find(end, afterStart);
    if (endPos == std::string_view::npos) {
        return "";
    }
    if (includeStartEndString) {
        return std::string(original.substr(startPos, endPos + end.size() - startPos));
    }
    return std::string(original.substr(afterStart, endPos - afterStart));
}

std::string StringHelper::TrimStringToMaxBytes(std::string_view input, int maxBytes) {
    if (maxBytes < 0) {
        maxBytes = 0;
    }
    std::size_t limit = static_cast<std::size_t>(maxBytes);
    if (input.size() <= limit) {
        return std::string(input);
    }
    // The longest tail that fits starts at the first character boundary at or after
    // size - maxBytes.
    std::size_t startPos = input.size() - limit;
    // Moving forward only shortens the tail, so the limit still holds. With "aéb" (4 bytes) and a
    // limit of 2, byte 2 is inside "é", so the result is "b".
    while (startPos < input.size() && IsContinuationByte(input[startPos])) {
        ++startPos;
    }
    return std::string(input.substr(startPos));
}

std::string StringHelper::GetFileSizeStr(std::int64_t byteCount) {
    if (byteCount < 1024) {
        return fmt::format("{} B", byteCount);
    }
    if (byteCount >= 1048576) {
        return OneDecimal(byteCount, 1048576) + " MB";
    }
    return OneDecimal(byteCount, 1024) + " KB";
}

}  // namespace kyv
