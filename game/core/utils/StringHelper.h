#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kyv {

// Text helpers. Every search is ordinal (by byte); texts are UTF-8.
class StringHelper {
  public:
    // The decimal text of `number`, cached after its first use. Main thread only.
    static const std::string& GetNumber(int number);

    // `original` without its first `start`, the text after it and the first `end` that
    // follows. Unchanged when `start` does not occur, no `end` follows it, or `end` follows
    // `start` directly.
    static std::string RemoveBetweenString(std::string_view original, std::string_view start,
                                           std::string_view end);
    // RemoveBetweenString(original, "(", ")"): "Pear (red)" becomes "Pear ".
    static std::string RemoveBetweenParenthesis(std::string_view original);
    // The text between the first `start` and the first `end` at or after its end (the end of
    // the text when `end` is empty), with both markers when `includeStartEndString`; "" when
    // either is missing.
    static std::string GetBetweenString(std::string_view original, std::string_view start,
                                        std::string_view end, bool includeStartEndString);
    // `input` when its UTF-8 size is at most `maxBytes`; else the longest tail that fits,
    // starting on a character boundary ("" when no tail fits).
    static std::string TrimStringToMaxBytes(std::string_view input, int maxBytes);
    // "1023 B", "1.5 KB", "1.0 MB": one decimal, rounded half away from zero, with the
    // decimal mark of the current C locale.
    static std::string GetFileSizeStr(std::int64_t byteCount);
};

}  // namespace kyv
