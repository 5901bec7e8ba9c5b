/*
 * Takes typed values out of one JSON object and records why the object was refused instead of
 * throwing. Each typed read gets its member through Find, directly or by way of a helper, checks
 * the JSON type stored there, then either writes the target or hands a message to Refuse. The
 * calls share reason_, which is both the message and the failed state. Reads carry on after a
 * refusal, so targets may be partly filled by the time Accept gives the verdict.
 */
#include "engine/core/JsonFieldReader.h"

#include <cmath>

#include "engine/log/Log.h"

namespace eng {

// A value that is not an object is refused at once, and since Refuse keeps the first reason, no
// later one can replace this. Nothing is logged until Accept is called.
JsonFieldReader::JsonFieldReader(const nlohmann::json& json, std::string what)
    : json_(json), what_(std::move(what)) {
    if (!json_.is_object()) {
        reason_ = "it is " + KindOf(json_) + ", not an object";
    }
}

std::string JsonFieldReader::KindOf(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        // Binary and discarded values, the kinds nlohmann adds to those of JSON, end up here.
        default:
            return "not a value";
    }
}

const nlohmann::json* JsonFieldReader::Find(std::string_view key) const {
    if (!json_.is_object()) {
        return nullptr;
    }
    auto found = json_.find(key);
    if (found == json_.end() || found->is_null()) {
        return nullptr;
    }
    // Points into the caller's document, so it holds only while that document stays unchanged.
    return &*found;
}

void JsonFieldReader::WrongKind(std::string_view key, const nlohmann::json& value,
                                const char* expected) {
    Refuse(fmt::format("\"{}\" is {}, not {}", key, KindOf(value), expected));
}

// An empty reason would leave the reader Ok, since reason_ has no separate flag beside it.
void JsonFieldReader::Refuse(const std::string& reason) {
    if (reason_.empty()) {
        reason_ = reason;
    }
}

bool JsonFieldReader::Accept() {
    if (reason_.empty()) {
        return true;
    }
    if (!logged_) {
        logged_ = true;
        Log::WarningF("{} refused: {}", what_, reason_);
    }
    return false;
}

JsonFieldReader& JsonFieldReader::Read(std::string_view key, std::string& out) {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_string()) {
            out = value->get_ref<const std::string&>();
        } else {
            WrongKind(key, *value, "a string");
        }
    }
    return *this;
}

JsonFieldReader& JsonFieldReader::Read(std::string_view key, bool& out) {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            WrongKind(key, *value, "a boolean");
        }
    }
    return *this;
}

JsonFieldReader& JsonFieldReader::Read(std::string_view key, double& out) {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_number()) {
            out = value->get<double>();
        } else {
            WrongKind(key, *value, "a number");
        }
    }
    return *this;
}

// Goes through the double overload, with value starting as out so that an absent member writes the
// same number back. Comparing Ok() before and after is how this read's own failure is noticed;
// once the object is refused, later floats keep their old values.
JsonFieldReader& JsonFieldReader::Read(std::string_view key, float& out) {
    double value = out;
    const bool before = Ok();
    Read(key, value);
    if (before && Ok()) {
        // 1e39 is above the largest float, about 3.4e38, and is refused rather than converted. The
        // isfinite test lets an infinite default pass through unchanged.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            Refuse(fmt::format("\"{}\" is out of range", key));
        } else {
            out = static_cast<float>(value);
        }
    }
    return *this;
}

// Gives true only when out was written. min must not be above zero, because the unsigned branch
// compares with max alone; the integral Read template meets this by passing its type's own limits.
bool JsonFieldReader::ReadInteger(std::string_view key, std::int64_t& out, std::int64_t min,
                                  std::int64_t max) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return false;
    }
    bool fits = false;
    std::int64_t number = 0;
    // Asked first because is_number_integer is also true for unsigned values. With a uint8_t
    // target, a parsed 300 comes this way and fails 300 <= 255, while -1 takes the next branch and
    // fails -1 >= 0.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        fits = unsignedValue <= static_cast<std::uint64_t>(max);
        number = fits ? static_cast<std::int64_t>(unsignedValue) : 0;
    } else if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
        fits = number >= min && number <= max;
    } else if (value->is_number_float()) {
        // A whole number written with a fraction part ("3.0") is taken; any other is not.
        const double real = value->get<double>();
        if (std::isfinite(real) && real == std::floor(real) && real >= static_cast<double>(min) &&
            real <= static_cast<double>(max)) {
            number = static_cast<std::int64_t>(real);
            fits = number >= min && number <= max;
        } else if (real != std::floor(real)) {
            // 3.5 ends here as the wrong kind, while 300.0 for a uint8_t is whole and falls
            // through to the range message below.
            WrongKind(key, *value, "a whole number");
            return false;
        }
    } else {
        WrongKind(key, *value, "a whole number");
        return false;
    }
    if (!fits) {
        Refuse(fmt::format("\"{}\" is out of range", key));
        return false;
    }
    out = number;
    return true;
}

JsonFieldReader& JsonFieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    const nlohmann::json* list = Array(key);
    if (list == nullptr) {
        return *this;
    }
    // Filled apart from out, so a bad element halfway leaves the caller's list whole. An empty
    // array does replace it, with an empty list.
    std::vector<std::string> read;
    read.reserve(list->size());
    for (const auto& element : *list) {
        if (!element.is_string()) {
            Refuse(fmt::format("\"{}\" holds {}, not only strings", key, KindOf(element)));
            return *this;
        }
        read.push_back(element.get<std::string>());
    }
    out = std::move(read);
    return *this;
}

JsonFieldReader& JsonFieldReader::Read(std::string_view key, std::vector<int>& out) {
    const nlohmann::json* list = Array(key);
    if (list == nullptr) {
        return *this;
    }
    std::vector<int> read;
    read.reserve(list->size());
    for (const auto& element : *list) {
        // Elements stored as floating point fail the first test, so 3.0 is refused in a list
        // although a single integer read takes it.
        if (!element.is_number_integer() ||
            element.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            element.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            Refuse(fmt::format("\"{}\" holds {}, not only whole numbers", key, KindOf(element)));
            return *this;
        }
        read.push_back(element.get<int>());
    }
    out = std::move(read);
    return *this;
}

const nlohmann::json* JsonFieldReader::Array(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (value != nullptr && !value->is_array()) {
        WrongKind(key, *value, "an array");
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonFieldReader::Object(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (value != nullptr && !value->is_object()) {
        WrongKind(key, *value, "an object");
        return nullptr;
    }
    return value;
}

}  // namespace eng
