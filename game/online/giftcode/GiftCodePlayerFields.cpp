/*
 * Sets single fields of the player record from untyped JSON, driven by a table. Each row pairs a
 * field name with a setter that converts the value, checks it and only then writes. Apply finds
 * the row by exact name and runs its setter, so a name without a row cannot touch the record. A
 * new field needs just a new row, with a range if it is a number.
 */
#include "game/online/giftcode/GiftCodePlayerFields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/log/TextForLog.h"
#include "game/core/config/RemoteConfigData.h"
#include "game/persistence/records/PlayerSecret.h"

namespace KYV {
namespace {

// A whole number: a JSON integer, a float with no fraction, or text that reads as one in
// invariant digits (the machine's locale never changes how it reads).
std::optional<long long> WholeNumberOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Doubles hold whole numbers exactly up to 2^53, about 9e15, so below 1e15 the cast is
        // exact and cannot overflow. 12.0 reads as 12, while 12.5 gives no value. The finite check
        // comes first and rules out infinities and NaN.
        if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 1e15) {
            return static_cast<long long>(number);
        }
        return std::nullopt;
    }
    std::int64_t number = 0;
    // The type test must come first, because get_ref to a string throws on any other JSON type.
    if (value.is_string() && eng::ParseWholeNumber(value.get_ref<const std::string&>(), number)) {
        return number;
    }
    return std::nullopt;
}

// true or false, as JSON or as the text True or False in any case (white space around it
// ignored).
std::optional<bool> BooleanOf(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Numbers are not taken as flags: a JSON 1 or 0 gives no value and the field stays as it was.
    bool flag = false;
    if (value.is_string() &&
        kyv::RemoteConfigData::ToBool(value.get_ref<const std::string&>(), flag)) {
        return flag;
    }
    return std::nullopt;
}

// One row of the table. The name and type are views, so they must point at text that outlives the
// table, such as string literals. The setter returns false when it has left the player untouched.
struct Field {
    std::string_view name;
    std::string_view type;
    std::function<bool(kyv::PlayerSecret&, const nlohmann::json&)> set;
};

// Makes a row for a whole-number member; both bounds are allowed values.
Field IntField(std::string_view name, int kyv::PlayerSecret::*member, int low, int high) {
    return {name, "int", [member, low, high](kyv::PlayerSecret& player, const nlohmann::json& v) {
                const std::optional<long long> number = WholeNumberOf(v);
                // The range is checked on the long long, before the cast to int, so a huge number
                // is refused and not wrapped into range. For level, 0 and 100001 are refused,
                // while 1 and 100000 pass.
                if (!number || *number < low || *number > high) {
                    return false;
                }
                player.*member = static_cast<int>(*number);
                return true;
            }};
}

Field BoolField(std::string_view name, bool kyv::PlayerSecret::*member) {
    return {name, "bool", [member](kyv::PlayerSecret& player, const nlohmann::json& v) {
                const std::optional<bool> flag = BooleanOf(v);
                if (!flag) {
                    return false;
                }
                player.*member = *flag;
                return true;
            }};
}

const std::vector<Field>& Fields() {
    // Built on the first call and then shared by later ones. The setters hold member pointers and
    // not a player, so the same table serves any record passed to Apply.
    static const std::vector<Field> fields = {
        IntField("level", &kyv::PlayerSecret::level, 1, 100000),
        IntField("levelTracking", &kyv::PlayerSecret::levelTracking, 1, 100000),
        IntField("watchRewardTime", &kyv::PlayerSecret::watchRewardTime, 0, 1000000),
        BoolField("hintHandOn", &kyv::PlayerSecret::hintHandOn),
        BoolField("hasShownTutorial", &kyv::PlayerSecret::hasShownTutorial),
        BoolField("isCompleteStickerTutorial", &kyv::PlayerSecret::isCompleteStickerTutorial),
        BoolField("isSurveyCompleted", &kyv::PlayerSecret::isSurveyCompleted),
    };
    return fields;
}

}  // namespace

bool GiftCodePlayerFields::Apply(kyv::PlayerSecret& player, const std::string& name,
                                 const nlohmann::json& value) {
    const auto& fields = Fields();
    // The match is exact and case-sensitive: "Level" does not find "level".
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; });
    if (field == fields.end()) {
        eng::Log::Error("Gift code player field refused: " + eng::TextForLog(name, 64));
        return false;
    }
    eng::Log::Error(std::string(field->type) + " " + name);
    // The setter has written nothing when it returns false, so the log line can say that the old
    // value is kept.
    if (!field->set(player, value)) {
        eng::Log::Error("Gift code player field " + name +
                        " keeps its value: " + eng::TextForLog(value.dump(), 64));
        return false;
    }
    return true;
}

}  // namespace KYV
