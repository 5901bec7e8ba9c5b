/*
 * Stores the wallet's three maps as JSON objects keyed by currency name, so saved records don't
 * depend on the enumeration's numbers. Loading merges the entries it recognises into the maps, and
 * Init fills the gaps with zeros.
 */
#include "game/economy/currency/CurrencySaveData.h"

#include "engine/log/Log.h"
#include "game/core/json/JsonText.h"
#include "game/economy/currency/CurrencyNames.h"

namespace kyv {
namespace {

nlohmann::ordered_json MapToJson(const CurrencySaveData::CurrencyMap& map) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [type, value] : map) {
        out[CurrencySaveData::CurrencyName(type)] = value;
    }
    return out;
}

void MapFromJson(const json::Json& in, const char* field, CurrencySaveData::CurrencyMap& out) {
    const auto member = in.find(field);
    // A record without this map, or with something else in its place, leaves the target as it was.
    if (member == in.end() || !member->is_object()) {
        return;
    }
    for (const auto& [name, value] : member->items()) {
        const std::optional<CurrencyTypes> type = CurrencyFromName(name);
        // One bad entry costs just itself: an unknown name or a value such as 1.5 is logged and
        // the rest still load.
        if (!type || !value.is_number_integer()) {
            eng::Log::WarningF("{0}: {1}.{2} skipped", CurrencySaveData::kKey, field, name);
            continue;
        }
        out[*type] = value.get<int>();
    }
}

}  // namespace

const char* CurrencySaveData::CurrencyName(CurrencyTypes type) {
    return kyv::CurrencyName(type);
}

void CurrencySaveData::Init() {
    for (CurrencyTypes type : kAllCurrencies) {
        // try_emplace leaves existing amounts alone, so this may run before or after loading.
        dictCurrencies.try_emplace(type, 0);
        dictUsedCurrencies.try_emplace(type, 0);
        dictBurnedCurrencies.try_emplace(type, 0);
    }
}

// The maps aren't cleared first: a currency absent from the text keeps the amount it had.
void CurrencySaveData::SetValue(const std::string& text) {
    json::ReadOutcome<json::Json> parsed = json::ParseText(text);
    if (!parsed.value || !parsed.value->is_object()) {
        eng::Log::ErrorF("{0}: saved record unreadable; starting empty", kKey);
        return;
    }
    MapFromJson(*parsed.value, "dictCurrencies", dictCurrencies);
    MapFromJson(*parsed.value, "dictUsedCurrencies", dictUsedCurrencies);
    MapFromJson(*parsed.value, "dictBurnedCurrencies", dictBurnedCurrencies);
}

nlohmann::ordered_json CurrencySaveData::FieldsToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["dictCurrencies"] = MapToJson(dictCurrencies);
    out["dictUsedCurrencies"] = MapToJson(dictUsedCurrencies);
    out["dictBurnedCurrencies"] = MapToJson(dictBurnedCurrencies);
    return out;
}

}  // namespace kyv
