/*
 * Keeps six per-type dictionaries, turns them into JSON and back, and reports changes of the held
 * count. SetValue lays saved entries over whatever the dictionaries hold and Init fills the gaps,
 * so neither wipes the other's work. The getters go through Lookup and tolerate a missing entry.
 * AddCount, SetCount and ConsumeHelper write first and call RaiseUpdated afterwards, so a listener
 * that reads back gets the new count; the other setters raise nothing.
 */
#include "game/economy/boosters/helpers/HelperSaveData.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/HelperEvents.h"
#include "game/core/events/shared/HelperTypeNames.h"

namespace kyv {
namespace {

// Gives 0 or false for a missing type. operator[] would insert an entry and cannot be called on a
// const map.
template <typename V>
V Lookup(const std::map<HelperTypes, V>& dict, HelperTypes type) {
    const auto found = dict.find(type);
    return found == dict.end() ? V{} : found->second;
}

// The ordered JSON type keeps insertion order, so members come out in the map's key order and
// equal data gives equal text.
template <typename V>
nlohmann::ordered_json DictToJson(const std::map<HelperTypes, V>& dict) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [type, value] : dict) {
        out[HelperTypeName(type)] = value;
    }
    return out;
}

// Overwrites just the entries the JSON names; a missing or non-object member leaves the dictionary
// as it was.
template <typename V>
void DictFromJson(const nlohmann::json& json, const char* key, std::map<HelperTypes, V>& dict) {
    const auto member = json.find(key);
    if (member == json.end() || !member->is_object()) {
        return;
    }
    for (const auto& [name, value] : member->items()) {
        const std::optional<HelperTypes> type = HelperTypeFromName(name);
        if (!type) {
            continue;
        }
        // A value of the wrong JSON kind is skipped, not converted: 1 does not become true, and
        // 2.5 is no count.
        if constexpr (std::is_same_v<V, bool>) {
            if (value.is_boolean()) {
                dict[*type] = value.template get<bool>();
            }
        } else if (value.is_number_integer()) {
            // Clamped as 64 bits before the narrowing cast, so a stored 3000000000 becomes
            // 2147483647.
            dict[*type] = static_cast<V>(std::clamp<long long>(value.template get<long long>(),
                                                               std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
        }
    }
}

// Adds in 64 bits because int overflow is undefined; 2147483647 + 1 stays 2147483647.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

void HelperSaveData::Init() {
    for (HelperTypes type : kAllHelperTypes) {
        // try_emplace leaves an existing entry alone, so loaded values survive.
        dictHelperCount.try_emplace(type, 0);
        dictHelperAddedFirstTime.try_emplace(type, false);
        dictHelperShowedTutorial.try_emplace(type, false);
        dictHelperUsedCountLifetime.try_emplace(type, 0);
        dictHelperUsedCountLevel.try_emplace(type, 0);
        dictHelperBuyCount.try_emplace(type, 0);
    }
    // A separate loop, so all six dictionaries are complete before the first event goes out. The
    // old value is given as 0, so a loaded count of 3 is reported as a change from 0 to 3.
    for (HelperTypes type : kAllHelperTypes) {
        RaiseUpdated(type, 0, GetCount(type));
    }
}

void HelperSaveData::SetValue(const std::string& json) {
    // With exceptions turned off, bad text yields a discarded value that the next test catches.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        eng::Log::Warning("HelperSaveData: unreadable record, defaults kept");
        return;
    }
    DictFromJson(parsed, "dictHelperCount", dictHelperCount);
    DictFromJson(parsed, "dictHelperAddedFirstTime", dictHelperAddedFirstTime);
    DictFromJson(parsed, "dictHelperShowedTutorial", dictHelperShowedTutorial);
    DictFromJson(parsed, "dictHelperUsedCountLifetime", dictHelperUsedCountLifetime);
    DictFromJson(parsed, "dictHelperUsedCountLevel", dictHelperUsedCountLevel);
    DictFromJson(parsed, "dictHelperBuyCount", dictHelperBuyCount);
}

nlohmann::ordered_json HelperSaveData::FieldsToJson() const {
    // These keys have to match the ones SetValue reads, or a saved dictionary is silently passed
    // over on the next load.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["dictHelperCount"] = DictToJson(dictHelperCount);
    out["dictHelperAddedFirstTime"] = DictToJson(dictHelperAddedFirstTime);
    out["dictHelperShowedTutorial"] = DictToJson(dictHelperShowedTutorial);
    out["dictHelperUsedCountLifetime"] = DictToJson(dictHelperUsedCountLifetime);
    out["dictHelperUsedCountLevel"] = DictToJson(dictHelperUsedCountLevel);
    out["dictHelperBuyCount"] = DictToJson(dictHelperBuyCount);
    return out;
}

int HelperSaveData::GetCount(HelperTypes type) const {
    return Lookup(dictHelperCount, type);
}

void HelperSaveData::AddCount(HelperTypes type, int amount) {
    const int old = GetCount(type);
    dictHelperCount[type] = SaturatingAdd(old, amount);
    RaiseUpdated(type, old, dictHelperCount[type]);
}

void HelperSaveData::SetCount(HelperTypes type, int amount) {
    const int old = GetCount(type);
    dictHelperCount[type] = amount;
    RaiseUpdated(type, old, amount);
}

bool HelperSaveData::ConsumeHelper(HelperTypes type, int amount) {
    const int old = GetCount(type);
    if (old < amount) {
        return false;
    }
    // With 3 held and an amount of 1, 2 stay and both use counters rise by 1. The event comes last
    // so that listeners find the counters updated too.
    dictHelperCount[type] = old - amount;
    dictHelperUsedCountLifetime[type] = SaturatingAdd(GetHelperUsedCountLifetime(type), amount);
    dictHelperUsedCountLevel[type] = SaturatingAdd(GetHelperUsedCountLevel(type), amount);
    RaiseUpdated(type, old, dictHelperCount[type]);
    return true;
}

int HelperSaveData::GetHelperUsedCountLifetime(HelperTypes type) const {
    return Lookup(dictHelperUsedCountLifetime, type);
}

int HelperSaveData::GetHelperUsedCountLevel(HelperTypes type) const {
    return Lookup(dictHelperUsedCountLevel, type);
}

void HelperSaveData::ResetHelperUsedCountLevel() {
    // Entries are zeroed, not erased, so the saved object still lists their types.
    for (auto& [type, count] : dictHelperUsedCountLevel) {
        count = 0;
    }
}

bool HelperSaveData::GetHelperCompletedTutorial(HelperTypes type) const {
    return Lookup(dictHelperShowedTutorial, type);
}

void HelperSaveData::SetCompletedTutorial(HelperTypes type) {
    dictHelperShowedTutorial[type] = true;
}

bool HelperSaveData::IsAddedHelperFirstTime(HelperTypes type) const {
    return Lookup(dictHelperAddedFirstTime, type);
}

void HelperSaveData::SetAddedHelperFirstTime(HelperTypes type) {
    dictHelperAddedFirstTime[type] = true;
}

int HelperSaveData::GetHelperBuyCount(HelperTypes type) const {
    return Lookup(dictHelperBuyCount, type);
}

void HelperSaveData::RaiseUpdated(HelperTypes type, int oldValue, int newValue) const {
    EventDispatcher::RaiseEvent(
        EventList::Helper::HELPER_UPDATED,
        EventList::Helper::HelperUpdatedData(type, oldValue, newValue, TextAnimTypes::Instant));
}

}  // namespace kyv
