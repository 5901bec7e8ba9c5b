#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/json/JsonText.h"
#include "game/core/utils/TimeSpan.h"

namespace kyv {

// Short texts of numbers and times for the player, all in the invariant culture (a point
// as the decimal separator).
//
// Two suffix ladders are kept apart on purpose. MinifyFormat steps by 10^3 through K, M,
// B, T and then the letter pairs aa … cz (aa = 10^15). FormatMoney, for whole amounts,
// writes values below 10^5 in full and then uses K from 10^5, M from 10^7, B from 10^10
// and doubled letters from 10^12 (aa = 10^12, bb = 10^15, …).
class NumberFormatter {
  public:
    enum class TimeSuffix { d = 0, h = 1, m = 2, s = 3 };

    static constexpr const char* ALPHABET_STR = "abcdefghijklmnopqrstuvwxyz";
    static constexpr int _maxNumber = 82;

    // When true, MinifyFormat writes scientific text ("1.2E+004") instead.
    static inline bool DebugNumberFormat = false;

    // The object as JSON text, with its fields by name.
    template <typename T>
    static std::string JsonSerialize(const T& obj) {
        return json::ToJsonText(obj);
    }

    // Rounds to three significant digits (ties to even), then the short form: 999, 1K,
    // 123K (123,456), 1.23M (1,234,567), 1aa (10^15).
    static std::string MinifyFormat(std::int64_t num);
    static std::string MinifyFormat(double num);
    static std::string MinifyFormat(float num);
    // The short form without rounding first: the value over the largest suffix it reaches,
    // with up to two decimals; below 1000 (and for negative numbers) the plain text.
    static std::string Minify(double num);
    // `d` rounded to `digits` significant digits, ties to even; `d` itself when d <= 0.
    static double Round(double d, int digits);

    // Whole amounts: 123K for 123,456, 12M for 12,345,678, 2aa for 2×10^12; divisions
    // truncate. With `isFullFormat` the plain integer.
    static std::string FormatMoney(std::int64_t num, bool isFullFormat = false);
    static std::string FormatMoney(std::int32_t num, bool isFullFormat = false);

    // Floored; above a million the short form, else the whole number with a space before
    // the last three digits from 1000 on ("12 345").
    static std::string MinifySuperCashValue(double num);
    // One decimal at most ("0.#").
    static std::string MinifyIncomeFactor(double num);
    static std::string ToInvariantCultureString(double num);
    static std::string ToInvariantCultureString(float num);
    static std::string ToInvariantCultureString(std::int64_t num);
    static std::string DebugNumberFormation(double num);
    // The price below a whole amount, as the shortest text of the 32-bit float num − 0.01:
    // 5 gives "4.99".
    static std::string FormatPriceText(int num);

    static std::int64_t SecondsToMinutes(std::int64_t seconds) { return seconds / 60; }
    static std::int64_t SecondsToHours(std::int64_t seconds) { return seconds / 3600; }
    template <typename T>
    static bool InRange(T value, T minimum, T maximum) {
        return minimum <= value && value <= maximum;
    }

    // The two largest of days, hours, minutes, seconds that make sense: "2d 5h", "3h 0m",
    // "4m 9s"; numbers are not zero-filled.
    static std::string ConvertTimeToDayHoursMinuteSeconds(TimeSpan time);
    // "26:03:04": whole total hours, then minutes and seconds, two digits each at least.
    static std::string ConvertTimeToHoursMinuteSeconds(TimeSpan time);
    // Days, hours, minutes and seconds that are above zero, each as "<n>d " and so on (with
    // the trailing space); minutes and seconds only while fewer than two parts (ten with
    // `getFull`) are written. "0s" when nothing is.
    static std::string FormatTimeString(std::int64_t totalSeconds, bool getFull = false);
    static std::string FormatTimeString(double totalSeconds, bool getFull = false);
    // The units to show for a span, largest first, at most `MaxSuffixCount`, none larger
    // than `MaxSuffix`: a unit with a component above 0, or `MaxSuffix` itself when the
    // span holds at least one whole of it. [s] when nothing qualifies and the seconds are 0.
    static std::vector<TimeSuffix> GetNeededSuffixesOrdered(TimeSpan timeSpan, int MaxSuffixCount,
                                                            TimeSuffix MaxSuffix);

    // The 82 suffixes: K, M, B, T, aa … az, ba … bz, ca … cz.
    static const std::array<std::string, _maxNumber>& _suffixes();
    // 10^(3i + 12) for i = 0 … 25: the thresholds of FormatMoney's letter pairs.
    static const std::vector<double>& m_ListBigNumber();
};

}  // namespace kyv
