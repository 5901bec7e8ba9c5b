#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/services/analytics/RevAdType.h"
#include "game/services/analytics/RevMilestone.h"

namespace KYV {

// The analytics event table: per event name, whether the analytics service receives it,
// the attribution service's token it maps to, whether attribution reports it with revenue
// and whether it is sent at most once per install. Numbers embedded in the row names declare
// the levels with events of their own ("play_level_5"), the interstitial counts that send
// an event ("inter_3") and the ad revenue milestones ("rev_inter_5", "rev_all_ad_10_cent").
// Names are compared exactly (by byte, case-sensitive).
class AttributionEventConfig : public kyv::BaseConfig {
  public:
    MJ_CONFIG_TYPE(AttributionEventConfig, "KYV.AttributionEventConfig")

    // Where the two sheets the rows are imported from live.
    struct PlatformConfigUrl {
        std::string defaultEventUrl;
        std::string appVersion;
        std::string marketingEventUrl;
    };
    struct PlatformParam {
        // The attribution service's event token; empty when attribution does not get it.
        std::string attributionEventId;
        bool isPushEventAnalytics = false;
        bool isAttributionRev = false;
        bool isUnique = false;
    };
    // One row.
    struct Param {
        std::string gameEvent;
        PlatformParam param;
    };

    PlatformConfigUrl configUrl;
    std::vector<Param> listData;

    // The first row of that name, or nullptr.
    const Param* GetEventParam(std::string_view eventName) const;
    // gameEvent -> attributionEventId for every row where both are set, in row order; a
    // later row of a name replaces the earlier token.
    std::vector<std::pair<std::string, std::string>> GetDictEvent() const;
    // The integer between `prefix` and `end` in `name` (to the end of the name when `end`
    // is empty); nothing when either marker is missing or the text is no integer.
    static std::optional<int> TryGetValueEvent(std::string_view name, std::string_view prefix,
                                               std::string_view end);
    // The numbers of the rows whose names contain `prefix` (and not `ignore`, when given),
    // in row order, duplicates kept.
    std::vector<int> GetListValueEvent(std::string_view prefix, std::string_view end,
                                       std::string_view ignore) const;
    // As GetListValueEvent without ignore text, with each row's name.
    std::vector<std::pair<int, std::string>> GetListValueEventWithEvent(std::string_view prefix,
                                                                        std::string_view end) const;
    std::vector<int> GetListPlayLevel() const;
    std::vector<int> GetListPlayLevelFirstTime() const;
    std::vector<int> GetListInter() const;
    // The ad-count milestones of each kind (and one warning per kind listing them).
    std::map<RevAdType, std::vector<int>> GetListMilestone() const;
    // The cent milestones: a row "rev_all_ad_N_cent" gives the step N / 100 USD.
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;

    // The names of the rows the analytics service does not receive, of the rows attribution
    // reports with revenue.
    std::vector<std::string> GetAnalyticsIgnoreList() const;
    std::vector<std::string> GetAttributionRevenueList() const;

    // Merges one imported sheet (first row the header) into the rows: the columns
    // "Attribution", "Analytics" and "Attribution in app revenue" give each named row its
    // token and switches; a default sheet sends every row to the analytics service.
    void UpdateData(const std::vector<std::vector<std::string>>& sheetData, bool isDefault);
    // The trimmed cell, or "" when `index` is outside the row.
    static std::string GetValue(int index, const std::vector<std::string>& row);

    void Read(const kyv::ConfigReader& reader) override;
};

}  // namespace KYV
