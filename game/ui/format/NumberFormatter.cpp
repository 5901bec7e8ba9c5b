/*
 * Turns numbers and durations into short texts. MinifyFormat rounds to three significant digits
 * and then hands over to Minify, which picks a suffix from a table built on first use; FormatMoney
 * has its own integer steps and truncates instead. The time functions read the components of a
 * TimeSpan and decide which of them to print. DebugNumberFormat is a process-wide switch that the
 * MinifyFormat overloads read and the other formatters ignore.
 */
#include "game/ui/format/NumberFormatter.h"

#include <cmath>
#include <string_view>

#include "game/core/utils/NumberText.h"
#include "game/ui/format/DecimalText.h"

namespace kyv {
namespace {

std::array<std::string, NumberFormatter::_maxNumber> InitSuffixes() {
    // Built by construction: g++ 12 at -O2 warns falsely (-Wrestrict) on assigning short
    // literals to strings.
    std::array<std::string, NumberFormatter::_maxNumber> suffixes{
        std::string(1, 'K'), std::string(1, 'M'), std::string(1, 'B'), std::string(1, 'T')};
    const std::string_view alphabet = NumberFormatter::ALPHABET_STR;
    // Index j stands for 10^(3(j + 1)), so the pairs start at index 4 with "aa" for 10^15. Four
    // letters plus 3 × 26 pairs fill the 82 entries exactly; changing the first letters means
    // changing `_maxNumber` too.
    std::size_t index = 4;
    for (char first : std::string_view("abc")) {
        for (char second : alphabet) {
            suffixes[index++] = std::string{first, second};
        }
    }
    return suffixes;
}

// 10^exponent as the nearest double (exact up to 10^22).
double PowerOfTen(int exponent) {
    return std::pow(10.0, exponent);
}

// Splits off the last three digits only: 1005 gives "1 005", and 1,000,000 gives "1000 000" with a
// single space.
std::string Grouped(std::int64_t whole) {
    const bool negative = whole < 0;
    // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart and
    // signed negation would overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    const std::string rest = std::to_string(magnitude % 1000);
    std::string text = negative ? std::string(1, '-') : std::string();
    text += std::to_string(magnitude / 1000);
    text += ' ';
    // Restores the zeros that to_string leaves out: a remainder of 5 becomes "005".
    text.append(3 - rest.size(), '0');
    text += rest;
    return text;
}

}  // namespace

const std::array<std::string, NumberFormatter::_maxNumber>& NumberFormatter::_suffixes() {
    static const std::array<std::string, _maxNumber> suffixes = InitSuffixes();
    return suffixes;
}

const std::vector<double>& NumberFormatter::m_ListBigNumber() {
    static const std::vector<double> thresholds = [] {
        std::vector<double> list;
        for (int i = 0; i < 26; ++i) {
            list.push_back(PowerOfTen(3 * i + 12));
        }
        return list;
    }();
    return thresholds;
}

double NumberFormatter::Round(double d, int digits) {
    // Written as !(d > 0) so that NaN is returned here as well as zero and negatives; the
    // logarithm below needs a positive finite number.
    if (!(d > 0) || std::isinf(d)) {
        return d;
    }
    // For values from 1 up this is the count of digits before the point. 123,456 has exponent 6,
    // so with three digits the shift is -3, the units are 123 and the result is 123,000. A tie
    // goes to the even unit: 12,250 gives 12,200 but 12,350 gives 12,400.
    const int exponent = static_cast<int>(std::floor(std::log10(d))) + 1;
    // The scaled value: `digits` decimals of d / 10^exponent, as a whole number of units,
    // rounded to the nearest with ties to even (the default rounding mode).
    const int shift = digits - exponent;
    const double units =
        std::nearbyint(shift >= 0 ? d * PowerOfTen(shift) : d / PowerOfTen(-shift));
    // Back through a single multiplication or division by an exact power of ten, so 0.123
    // of a scale of 10^7 gives exactly 1,230,000 and not 1,229,999.9999999998.
    return shift >= 0 ? units / PowerOfTen(shift) : units * PowerOfTen(-shift);
}

std::string NumberFormatter::Minify(double num) {
    const auto& suffixes = _suffixes();
    // Goes from the largest unit down, so the first one reached is the right one: 1,234,567 stops
    // at 10^6 and gives "1.23M". Negative numbers and NaN fail every comparison and fall through
    // to the plain text.
    for (int j = _maxNumber - 1; j >= 0; --j) {
        const double unit = PowerOfTen(3 * (j + 1));
        if (num >= unit) {
            return decimal_text::UpToDecimals(num / unit, 2) +
                   suffixes[static_cast<std::size_t>(j)];
        }
    }
    return decimal_text::Shortest(num);
}

std::string NumberFormatter::MinifyFormat(double num) {
    // Rounding comes before the choice of suffix, so 999,999 becomes 1,000,000 and reads "1M"; the
    // other way round it would read "1000K".
    num = Round(num, 3);
    return DebugNumberFormat ? decimal_text::ScientificOneDecimal(num) : Minify(num);
}

std::string NumberFormatter::MinifyFormat(float num) {
    // Narrowed back to float so that the shortest text is that of the float: 4.99f stays "4.99".
    // Minify takes a double and would write the longer digits of the widened value, so it is used
    // only from 1000 up.
    const auto rounded = static_cast<float>(Round(num, 3));
    if (DebugNumberFormat) {
        return decimal_text::ScientificOneDecimal(rounded);
    }
    return rounded < 1000.0f ? decimal_text::Shortest(rounded) : Minify(rounded);
}

std::string NumberFormatter::MinifyFormat(std::int64_t num) {
    const double rounded = Round(static_cast<double>(num), 3);
    if (DebugNumberFormat) {
        return decimal_text::ScientificOneDecimal(rounded);
    }
    // Negative amounts also come this way, whatever their size, so -5000 is written in full.
    if (rounded < 1000.0) {
        // Whole amounts below 1000 keep three significant digits exactly: no fraction.
        return std::to_string(static_cast<std::int64_t>(rounded));
    }
    return Minify(rounded);
}

std::string NumberFormatter::FormatMoney(std::int64_t num, bool isFullFormat) {
    if (isFullFormat) {
        return std::to_string(num);
    }
    // Only 10^12, 10^15 and 10^18 of the letter-pair thresholds are in reach of a 64-bit
    // amount. They are compared as integers: as a double, 10^18 - 1 rounds up to 10^18 and
    // would read "0cc".
    const std::string_view alphabet = ALPHABET_STR;
    std::int64_t threshold = 1'000'000'000'000'000'000LL;
    // The letter index and the threshold step down together: c with 10^18, b with 10^15, a with
    // 10^12. 1,500,000,000,000,000 stops at b and gives "1bb".
    for (int i = 2; i >= 0; --i, threshold /= 1000) {
        if (num >= threshold) {
            const char letter = alphabet[static_cast<std::size_t>(i)];
            return std::to_string(num / threshold) + std::string{letter, letter};
        }
    }
    // Each limit lies well above the unit it divides by, so at least two digits remain: 10^10
    // gives "10B", while one less still gives "9999M".
    if (num >= 10'000'000'000LL) {
        return std::to_string(num / 1'000'000'000LL) + "B";
    }
    if (num >= 10'000'000LL) {
        return std::to_string(num / 1'000'000LL) + "M";
    }
    if (num >= 100'000LL) {
        return std::to_string(num / 1000LL) + "K";
    }
    return std::to_string(num);
}

std::string NumberFormatter::FormatMoney(std::int32_t num, bool isFullFormat) {
    if (isFullFormat) {
        return std::to_string(num);
    }
    if (num >= 10'000'000) {
        return std::to_string(num / 1'000'000) + "M";
    }
    if (num >= 100'000) {
        return std::to_string(num / 1000) + "K";
    }
    return std::to_string(num);
}

std::string NumberFormatter::MinifySuperCashValue(double num) {
    // Floored before the comparison, so 1,000,000.7 counts as exactly a million and is grouped,
    // not shortened.
    num = std::floor(num);
    if (num > 1'000'000.0) {
        return Minify(num);
    }
    const auto whole = static_cast<std::int64_t>(num);
    if (whole < 1000 && whole > -1000) {
        return std::to_string(whole);
    }
    return Grouped(whole);
}

std::string NumberFormatter::MinifyIncomeFactor(double num) {
    return decimal_text::UpToDecimals(num, 1);
}

std::string NumberFormatter::ToInvariantCultureString(double num) {
    return decimal_text::Shortest(num);
}

std::string NumberFormatter::ToInvariantCultureString(float num) {
    return decimal_text::Shortest(num);
}

std::string NumberFormatter::ToInvariantCultureString(std::int64_t num) {
    return std::to_string(num);
}

std::string NumberFormatter::DebugNumberFormation(double num) {
    return decimal_text::ScientificOneDecimal(num);
}

std::string NumberFormatter::FormatPriceText(int num) {
    return decimal_text::Shortest(static_cast<float>(num) - 0.01f);
}

std::string NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan time) {
    auto pair = [](std::int64_t first, const char* firstUnit, std::int64_t second,
                   const char* secondUnit) {
        return std::to_string(first) + firstUnit + " " + std::to_string(second) + secondUnit;
    };
    // The largest unit above zero picks the pair, and its partner is printed even at zero: two
    // whole days give "2d 0h", and nine seconds give "0m 9s".
    if (time.Days() > 0) {
        return pair(time.Days(), "d", time.Hours(), "h");
    }
    if (time.Hours() > 0) {
        return pair(time.Hours(), "h", time.Minutes(), "m");
    }
    return pair(time.Minutes(), "m", time.Seconds(), "s");
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan time) {
    return number_text::Pad2(time.WholeHours()) + ":" + number_text::Pad2(time.Minutes()) + ":" +
           number_text::Pad2(time.Seconds());
}

std::string NumberFormatter::FormatTimeString(std::int64_t totalSeconds, bool getFull) {
    const TimeSpan span(0, 0, totalSeconds);
    // Ten is more than the four units there are, so `getFull` lifts the cap. Zero units are
    // skipped without using up a part: 86,405 seconds give "1d 5s ", while 93,784 give "1d 2h "
    // or, in full, "1d 2h 3m 4s ".
    const int limit = getFull ? 10 : 2;
    int parts = 0;
    std::string text;
    auto add = [&](std::int64_t value, const char* unit) {
        text += std::to_string(value) + unit;
        ++parts;
    };
    if (span.Days() > 0) {
        add(span.Days(), "d ");
    }
    // No limit check is needed here, because at most one part has been written.
    if (span.Hours() > 0) {
        add(span.Hours(), "h ");
    }
    if (span.Minutes() > 0 && parts < limit) {
        add(span.Minutes(), "m ");
    }
    if (span.Seconds() > 0 && parts < limit) {
        add(span.Seconds(), "s ");
    }
    return text.empty() ? "0s" : text;
}

std::string NumberFormatter::FormatTimeString(double totalSeconds, bool getFull) {
    // Truncated toward zero; values beyond the range of whole seconds saturate.
    constexpr double kLimit = 9.2e18;
    // NaN is handled first because fmin and fmax return their other operand, which would turn it
    // into the upper limit. The limit lies just below 2^63, so the cast stays in range.
    const double clamped =
        std::isnan(totalSeconds) ? 0.0 : std::fmax(-kLimit, std::fmin(kLimit, totalSeconds));
    return FormatTimeString(static_cast<std::int64_t>(clamped), getFull);
}

std::vector<NumberFormatter::TimeSuffix> NumberFormatter::GetNeededSuffixesOrdered(
    TimeSpan timeSpan, int MaxSuffixCount, TimeSuffix MaxSuffix) {
    struct Unit {
        TimeSuffix suffix;
        std::int64_t component;
        double total;
    };
    // Listed largest first, in the rising order of the enum values; the comparison with
    // `MaxSuffix` below relies on a larger unit having a smaller value.
    const Unit units[] = {
        {TimeSuffix::d, timeSpan.Days(), timeSpan.TotalDays()},
        {TimeSuffix::h, timeSpan.Hours(), timeSpan.TotalHours()},
        {TimeSuffix::m, timeSpan.Minutes(), timeSpan.TotalMinutes()},
        {TimeSuffix::s, timeSpan.Seconds(), timeSpan.TotalSeconds()},
    };
    std::vector<TimeSuffix> listed;
    for (const Unit& unit : units) {
        if (static_cast<int>(listed.size()) >= MaxSuffixCount) {
            break;
        }
        if (unit.suffix < MaxSuffix) {
            continue;  // larger than the largest unit allowed
        }
        // The total matters when larger units were skipped: 24 hours with `MaxSuffix` h have an
        // hours component of 0 but a total of 24, so h is still listed.
        if (unit.component > 0 || (unit.suffix == MaxSuffix && unit.total >= 1.0)) {
            listed.push_back(unit.suffix);
        }
    }
    // A zero span thus still yields one unit. The result can be empty, for example with a
    // `MaxSuffixCount` of 0 and 5 seconds.
    if (listed.empty() && timeSpan.Seconds() == 0) {
        listed.push_back(TimeSuffix::s);
    }
    return listed;
}

}  // namespace kyv
