#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/json/JsonFields.h"

namespace KYV {

// The kinds of back-end that keep a once-only event apart.
enum class AnalyticDataParamType { Attribution = 1, Analytics = 2 };

// One once-only event already sent, with the back-end kinds that sent it, in order.
struct AnalyticDataParam {
    std::string eventName;
    std::vector<AnalyticDataParamType> listType;

    MJ_JSON_FIELDS(eventName, listType)
};

// The once-only record ("AnalyticEventData" in the secure store): which once-only events
// were sent, and by which kind of back-end, in order of first send.
struct AnalyticSaveData {
    std::vector<AnalyticDataParam> listParam;

    // The first entry of that name lists `type`.
    bool IsPushedEvent(std::string_view eventName, AnalyticDataParamType type) const;
    // Adds `type` to the entry of that name (once), or a new entry.
    void AddData(const std::string& eventName, AnalyticDataParamType type);

    MJ_JSON_FIELDS(listParam)
};

}  // namespace KYV
