/*
 * Searches and grows the once-only record with linear scans that compare names exactly and stop at
 * the first match. A new entry is made only when no name matched, so names stay unique among
 * entries added here.
 */
#include "game/services/analytics/AnalyticSaveData.h"

#include <algorithm>

namespace KYV {

bool AnalyticSaveData::IsPushedEvent(std::string_view eventName, AnalyticDataParamType type) const {
    for (const AnalyticDataParam& entry : listParam) {
        if (entry.eventName == eventName) {
            return std::find(entry.listType.begin(), entry.listType.end(), type) !=
                   entry.listType.end();
        }
    }
    return false;
}

void AnalyticSaveData::AddData(const std::string& eventName, AnalyticDataParamType type) {
    for (AnalyticDataParam& entry : listParam) {
        if (entry.eventName == eventName) {
            if (std::find(entry.listType.begin(), entry.listType.end(), type) ==
                entry.listType.end()) {
                entry.listType.push_back(type);
            }
            return;
        }
    }
    // A name's first send opens its list with that one kind; a second kind later joins the same
    // entry.
    listParam.push_back({eventName, {type}});
}

}  // namespace KYV
