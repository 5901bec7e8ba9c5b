/*
 * Converts single JSON values to and from C++ scalars. Each reader tests the type the value is
 * stored with, converts the forms it accepts and passes the rest to ReadContext::Fail, which
 * throws with the current place. The writers choose forms the readers take back: non-finite
 * numbers become the texts that ParseNumberText knows. FindMember looks a member up without
 * converting it, and Describe supplies the wording of the errors.
 */
#include "game/core/json/ScalarCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"

namespace kyv::json {
namespace {

constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end

// Folds only the ASCII letters, whatever the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// A leading '+' is accepted, as the invariant number parsers accept it.
bool ParseIntegerText(std::string_view text, std::int64_t& out) {
    return eng::ParseWholeNumber(text, out);
}

// The three names must match in exact case after trimming; other spellings are left to the decimal
// parser.
bool ParseNumberText(std::string_view text, double& out) {
    text = eng::TrimView(text);
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    return eng::ParseDecimalNumber(text, out);
}

// Both bounds are inclusive, and Fail does not return, so only a value in range gets past the
// test.
std::int64_t CheckRange(std::int64_t value, std::int64_t min, std::int64_t max,
                        ReadContext& context) {
    if (value < min || value > max) {
        context.Fail("integer " + std::to_string(value) + " is out of range");
    }
    return value;
}

// Gives text because JSON has no number for these values. NaN is tested first: NaN > 0 is false,
// so it would otherwise come out as "-Infinity".
Json NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::int64_t ReadInteger(const Json& value, ReadContext& context, std::int64_t min,
                         std::int64_t max) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return CheckRange(value.get<std::int64_t>(), min, max, context);
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // Compared as unsigned, before the cast: 18446744073709551615 cast first would become
            // -1 and slip under a max of 100.
            if (number > static_cast<std::uint64_t>(max)) {
                context.Fail("integer " + std::to_string(number) + " is out of range");
            }
            return static_cast<std::int64_t>(number);
        }
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            // 2^63 is the first double above the 64-bit range.
            if (!std::isfinite(number) || number != std::trunc(number) ||
                number < -9223372036854775808.0 || number >= 9223372036854775808.0) {
                context.Fail("expected an integer, got " + Describe(value));
            }
            // The value is whole and fits 64 bits by now, so the cast is exact: 3.0 gives 3, while
            // 3.5 has already failed.
            return CheckRange(static_cast<std::int64_t>(number), min, max, context);
        }
        case Json::value_t::string: {
            std::int64_t number = 0;
            if (!ParseIntegerText(value.get_ref<const std::string&>(), number)) {
                context.Fail("expected an integer, got " + Describe(value));
            }
            return CheckRange(number, min, max, context);
        }
        default:
            context.Fail("expected an integer, got " + Describe(value));
    }
}

double ReadNumber(const Json& value, ReadContext& context) {
    if (value.is_number()) {
        // Integers are converted too, and above 2^53 they may be rounded: 9007199254740993 reads
        // as 9007199254740992.
        return value.get<double>();
    }
    double number = 0;
    if (value.is_string() && ParseNumberText(value.get_ref<const std::string&>(), number)) {
        return number;
    }
    context.Fail("expected a number, got " + Describe(value));
}

float ReadFloat(const Json& value, ReadContext& context) {
    // NaN and the infinities skip the range test and survive the cast; 1e39 is finite but above
    // the float maximum of about 3.4e38, so it becomes infinity.
    const double number = ReadNumber(value, context);
    // Converting a double outside the float range is undefined behaviour in C++.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        return number > 0 ? std::numeric_limits<float>::infinity()
                          : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
}

bool ReadBool(const Json& value, ReadContext& context) {
    switch (value.type()) {
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            // A non-zero integer is true, so 2 and -1 are as well; a float such as 1.0 goes to the
            // default case and fails.
            return value.get<std::int64_t>() != 0;
        case Json::value_t::string: {
            const std::string_view text = eng::TrimView(value.get_ref<const std::string&>());
            // Only the two words pass, in any letter case; the text "1" fails although the number
            // 1 is accepted.
            if (EqualsIgnoringCase(text, "true")) {
                return true;
            }
            if (EqualsIgnoringCase(text, "false")) {
                return false;
            }
            break;
        }
        default:
            break;
    }
    context.Fail("expected a boolean, got " + Describe(value));
}

std::string ReadString(const Json& value, ReadContext& context) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::null:
            return {};
        case Json::value_t::boolean:
            // Capitalised, unlike JSON's own literals; ReadBool takes this form back because it
            // ignores case.
            return value.get<bool>() ? "True" : "False";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value.dump();
        default:
            context.Fail("expected a string, got " + Describe(value));
    }
}

Json WriteFloat(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // The float's shortest decimal form, held as the double nearest to that decimal, so
    // that the writer prints the same short digits.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // The plain conversion is the fallback if either step fails. For 0.1f it is
    // 0.10000000149011612, which the parsed text "0.1" replaces with 0.1.
    double widened = value;
    if (error == std::errc()) {
        std::from_chars(text, end, widened);
    }
    return widened;
}

Json WriteDouble(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return value;
}

std::string WriteDateTime(DateTime value) {
    std::string text = eng::FormatIso8601(value.Ticks());
    const std::size_t point = text.find('.');
    // Without this test a text with no fraction would lose zeros from its seconds: "13:45:10"
    // would end as "13:45:1".
    if (point != std::string::npos) {
        // A fraction of .2500000 is cut to .25. When its digits are all 0, the last other
        // character is the point itself, which is then removed too.
        std::size_t end = text.find_last_not_of('0');
        text.erase(end == point ? point : end + 1);
    }
    return text;
}

DateTime ReadDateTime(const Json& value, ReadContext& context) {
    if (!value.is_string()) {
        context.Fail("expected a date-time text, got " + Describe(value));
    }
    const std::string_view text = eng::TrimView(value.get_ref<const std::string&>());
    const auto parsed = eng::ParseIso8601(text);
    if (!parsed) {
        context.Fail("expected an ISO 8601 date-time, got " + Describe(value));
    }
    std::int64_t ticks = parsed->ticks;
    // Subtracting the offset gives UTC, so 10:00+02:00 becomes 08:00 UTC and then local time.
    if (parsed->offsetTicks && text.back() != 'Z') {
        ticks = eng::Clock::UtcToLocal(ticks - *parsed->offsetTicks);
    }
    // Checked after the conversion, since the shift can push a date near either end out of range.
    if (ticks < 0 || ticks > kMaxDateTimeTicks) {
        context.Fail("date-time " + Describe(value) + " is out of range");
    }
    return DateTime(ticks);
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    // The last of repeated names wins, as when a reader sets each member it meets in turn.
    const auto& members = object.get_ref<const Json::object_t&>();
    // An exact match anywhere beats a looser one: in {"id":1,"ID":2} the key "id" gives 1,
    // although "ID" comes later, and the key "Id" gives 2 from the second loop.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->first == key) {
            return &it->second;
        }
    }
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (EqualsIgnoringCase(it->first, key)) {
            return &it->second;
        }
    }
    return nullptr;
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "object";
        case Json::value_t::array:
            return "array";
        case Json::value_t::discarded:
            return "nothing";
        default: {
            // The replace handler substitutes invalid UTF-8; the default one would throw here and
            // hide the error being reported.
            std::string text =
                value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
            if (text.size() > 40) {
                text = text.substr(0, 37) + "...";
            }
            return std::string(value.type_name()) + " " + text;
        }
    }
}

}  // namespace kyv::json
