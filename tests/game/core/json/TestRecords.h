#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/json/Json.h"
#include "game/core/json/JsonFields.h"
#include "game/core/utils/DateTime.h"

namespace kyv::json::test {

enum class Shade : int { Light = 0, Dark = 1, Deep = 7 };

struct Inner {
    int count = 5;
    std::string name = "inner";
    MJ_JSON_FIELDS(count, name)
};

// One member of each kind the saved records use, with defaults that differ from zero so
// that "kept the default" is visible.
struct Sample {
    bool flag = true;
    int number = 42;
    std::int64_t ticks = 1;
    float ratio = 0.1f;
    double scale = 0.3;
    std::string text = "default";
    std::optional<std::string> maybeText;
    Shade shade = Shade::Dark;
    DateTime when;
    std::vector<int> numbers;
    std::optional<std::vector<Inner>> absentList;
    Dictionary<Shade> shades;
    Inner inner;
    std::string _privateField = "underscore";

    int Doubled() const { return number * 2; }

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        MJ_JSON_VISIT(visit, self, flag, number, ticks, ratio, scale, text, maybeText, shade, when,
                      numbers, absentList, shades, inner, _privateField);
        visit.Property("Doubled", [&] { return self.Doubled(); });
    }
};

// Explicit keys that differ from the member names.
struct Renamed {
    int level = 0;
    std::string specialItem;
    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        visit("int", self.level);
        visit("special_item", self.specialItem);
    }
};

}  // namespace kyv::json::test
