/*
 * Keeps the analytics event rows and answers questions about them by scanning the list in row
 * order. Rows arrive in two ways: Read replaces the list from a config, while UpdateData merges an
 * imported sheet into it by event name. The number queries take their values out of the event
 * names themselves, through one shared path of substring filter, text extraction and strict
 * integer parsing. Since nothing is indexed or cached, a change to the rows shows in the next
 * query.
 */
#include "game/services/AttributionEventConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/utils/StringHelper.h"

namespace KYV {
namespace {

// Lists the blanks itself rather than calling std::isspace, which depends on the locale and is
// undefined for negative char values such as UTF-8 bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Moves both ends inward until they meet a non-blank; for text that is all blanks they meet each
// other and the result is empty.
std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

// A whole number with optional surrounding blanks and one leading sign.
std::optional<int> ParseInteger(std::string_view text) {
    std::string number = Trimmed(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed by hand. The
    // check after it rejects "+-5", which would otherwise read as -5.
    if (!number.empty() && number.front() == '+') {
        number.erase(0, 1);
        if (!number.empty() && number.front() == '-') {
            return std::nullopt;
        }
    }
    if (number.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(number.data(), last, value);
    // The whole text must be used up: "5_cent" stops at the underscore and is refused, as is a
    // number too large for int.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// An empty part is found in every text, so callers with an optional part must test for empty
// first.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// "INTER:1,5,10" (the name and a colon alone for an empty list).
std::string MilestoneLine(RevAdType type, const std::vector<int>& numbers) {
    std::string line = std::string(RevAdTypeName(type)) + ":";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        line += (i == 0 ? "" : ",") + std::to_string(numbers[i]);
    }
    return line;
}

// A missing member and one of another kind both read as empty text, without a log.
std::string TextMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

bool BoolMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

const char* RevAdTypeName(RevAdType type) {
    switch (type) {
        case RevAdType::BANNER:
            return "BANNER";
        case RevAdType::INTER:
            return "INTER";
        case RevAdType::REWARD:
            return "REWARD";
        case RevAdType::INTER_N_REWARD:
            return "INTER_N_REWARD";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// The pointer refers into listData, so it must not be kept across Read or UpdateData, which can
// clear or reallocate the list.
const AttributionEventConfig::Param* AttributionEventConfig::GetEventParam(
    std::string_view eventName) const {
    for (const Param& row : listData) {
        if (row.gameEvent == eventName) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> AttributionEventConfig::GetDictEvent() const {
    std::vector<std::pair<std::string, std::string>> dict;
    for (const Param& row : listData) {
        if (row.gameEvent.empty() || row.param.attributionEventId.empty()) {
            continue;
        }
        bool replaced = false;
        // A repeated name keeps its first position but takes the newer token: rows a=t1, b=t2,
        // a=t3 give a=t3, b=t2. A later row with an empty token was skipped above and does not
        // erase an earlier one.
        for (auto& [name, token] : dict) {
            if (name == row.gameEvent) {
                token = row.param.attributionEventId;
                replaced = true;
            }
        }
        if (!replaced) {
            dict.emplace_back(row.gameEvent, row.param.attributionEventId);
        }
    }
    return dict;
}

std::optional<int> AttributionEventConfig::TryGetValueEvent(std::string_view name,
                                                            std::string_view prefix,
                                                            std::string_view end) {
    return ParseInteger(kyv::StringHelper::GetBetweenString(name, prefix, end, false));
}

std::vector<int> AttributionEventConfig::GetListValueEvent(std::string_view prefix,
                                                           std::string_view end,
                                                           std::string_view ignore) const {
    std::vector<int> numbers;
    for (const Param& row : listData) {
        // Without the empty test an empty ignore text would match every name and drop all rows.
        if (!ignore.empty() && Contains(row.gameEvent, ignore)) {
            continue;
        }
        if (!Contains(row.gameEvent, prefix)) {
            continue;
        }
        // Containing the prefix is not enough. "play_level_first_time_3" contains "play_level_",
        // but what follows is "first_time_3", no integer, so the row does not count as a plain
        // play level.
        if (std::optional<int> number = TryGetValueEvent(row.gameEvent, prefix, end)) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

std::vector<std::pair<int, std::string>> AttributionEventConfig::GetListValueEventWithEvent(
    std::string_view prefix, std::string_view end) const {
    std::vector<std::pair<int, std::string>> numbers;
    for (const Param& row : listData) {
        if (!Contains(row.gameEvent, prefix)) {
            continue;
        }
        if (std::optional<int> number = TryGetValueEvent(row.gameEvent, prefix, end)) {
            numbers.emplace_back(*number, row.gameEvent);
        }
    }
    return numbers;
}

std::vector<int> AttributionEventConfig::GetListPlayLevel() const {
    return GetListValueEvent("play_level_", "", "");
}

std::vector<int> AttributionEventConfig::GetListPlayLevelFirstTime() const {
    return GetListValueEvent("play_level_first_time_", "", "");
}

std::vector<int> AttributionEventConfig::GetListInter() const {
    // "inter_" also occurs inside "rev_inter_5", which would add 5 as an interstitial count; the
    // ignore text keeps the revenue rows out.
    return GetListValueEvent("inter_", "", "rev_inter");
}

std::map<RevAdType, std::vector<int>> AttributionEventConfig::GetListMilestone() const {
    // The prefixes overlap: "rev_inter_n_reward_3" also contains "rev_inter_", but the remainder
    // "n_reward_3" is no integer, so it counts only under INTER_N_REWARD.
    const std::pair<RevAdType, const char*> kinds[] = {
        {RevAdType::INTER, "rev_inter_"},
        {RevAdType::BANNER, "rev_banner_"},
        {RevAdType::REWARD, "rev_reward_"},
        {RevAdType::INTER_N_REWARD, "rev_inter_n_reward_"},
    };
    std::map<RevAdType, std::vector<int>> milestones;
    for (const auto& [type, prefix] : kinds) {
        // Each kind gets an entry even when no row matches, so a lookup of these four finds at
        // least an empty list.
        milestones[type] = GetListValueEvent(prefix, "", "");
    }
    for (const auto& [type, prefix] : kinds) {
        eng::Log::Warning(MilestoneLine(type, milestones[type]));
    }
    return milestones;
}

std::vector<RevMilestone> AttributionEventConfig::GetListRevAllAdCentMilestone() const {
    std::vector<RevMilestone> milestones;
    for (const auto& [cents, name] : GetListValueEventWithEvent("rev_all_ad_", "_cent")) {
        // "rev_all_ad_10_cent" gives 10, stored as a step of 0.1. The division is in float, so
        // steps are approximate.
        milestones.emplace_back(name, static_cast<float>(cents) / 100.0f);
        eng::Log::WarningF("{0}:{1}", name, milestones.back().step);
    }
    return milestones;
}

std::vector<std::string> AttributionEventConfig::GetAnalyticsIgnoreList() const {
    std::vector<std::string> names;
    for (const Param& row : listData) {
        if (!row.param.isPushEventAnalytics) {
            names.push_back(row.gameEvent);
        }
    }
    return names;
}

std::vector<std::string> AttributionEventConfig::GetAttributionRevenueList() const {
    std::vector<std::string> names;
    for (const Param& row : listData) {
        if (row.param.isAttributionRev) {
            names.push_back(row.gameEvent);
        }
    }
    return names;
}

std::string AttributionEventConfig::GetValue(int index, const std::vector<std::string>& row) {
    // UpdateData passes -1 for a column the header lacks, and a row may be shorter than the
    // header; both read as an empty cell.
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) {
        return "";
    }
    return Trimmed(row[static_cast<std::size_t>(index)]);
}

void AttributionEventConfig::UpdateData(const std::vector<std::vector<std::string>>& sheetData,
                                        bool isDefault) {
    if (sheetData.empty()) {
        return;
    }
    std::vector<std::string> header;
    for (const std::string& cell : sheetData.front()) {
        header.push_back(Trimmed(cell));
    }
    // Titles are matched exactly after trimming, and the first match wins.
    const auto column = [&header](std::string_view title) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == title) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int tokenColumn = column("Attribution");
    const int analyticsColumn = column("Analytics");
    const int revenueColumn = column("Attribution in app revenue");
    // Row 0 is the header. The event name is taken from the first cell whatever that column's
    // title is.
    for (std::size_t r = 1; r < sheetData.size(); ++r) {
        const std::vector<std::string>& row = sheetData[r];
        const std::string gameEvent = GetValue(0, row);
        if (gameEvent.empty()) {
            continue;
        }
        Param* target = nullptr;
        for (Param& existing : listData) {
            if (existing.gameEvent == gameEvent) {
                target = &existing;
                break;
            }
        }
        if (target == nullptr) {
            listData.push_back(Param{gameEvent, {}});
            // Taken only after the push, which may move the rows; the pointer is looked up afresh
            // for each sheet row.
            target = &listData.back();
        }
        PlatformParam param;
        param.attributionEventId = GetValue(tokenColumn, row);
        // Only the exact text "TRUE" switches a flag on; "true" or a missing column leaves it off.
        param.isAttributionRev = GetValue(revenueColumn, row) == "TRUE";
        param.isPushEventAnalytics = isDefault || GetValue(analyticsColumn, row) == "TRUE";
        // Uniqueness has no column of its own here: it follows from the event name containing
        // "unique".
        param.isUnique = Contains(gameEvent, "unique");
        // The settings are replaced as a whole, not field by field, so an empty token cell clears
        // a token set before. Rows the sheet does not name stay as they are.
        target->param = param;
    }
}

void AttributionEventConfig::Read(const kyv::ConfigReader& reader) {
    // When this member is absent or no object, the present addresses stay; when it is an object, a
    // missing text inside it becomes empty.
    if (const nlohmann::json* urls = reader.Find("configUrl"); urls && urls->is_object()) {
        configUrl.defaultEventUrl = TextMember(*urls, "defaultEventUrl");
        configUrl.appVersion = TextMember(*urls, "appVersion");
        configUrl.marketingEventUrl = TextMember(*urls, "marketingEventUrl");
    }
    const nlohmann::json* rows = reader.Find("listData");
    if (rows == nullptr) {
        return;
    }
    if (!rows->is_array()) {
        reader.LogWrongKind("listData");
        return;
    }
    // Cleared only once the new value is known to be an array, so a missing or wrong-kind member
    // keeps the current rows, while an empty array removes them.
    listData.clear();
    for (const nlohmann::json& row : *rows) {
        if (!row.is_object()) {
            reader.LogWrongKind("listData");
            continue;
        }
        Param param;
        param.gameEvent = TextMember(row, "gameEvent");
        // A row without this object is still added, with an empty token and its switches off, and
        // so appears in the analytics ignore list.
        if (const auto found = row.find("param"); found != row.end() && found->is_object()) {
            param.param.attributionEventId = TextMember(*found, "attributionEventId");
            param.param.isPushEventAnalytics = BoolMember(*found, "isPushEventAnalytics");
            param.param.isAttributionRev = BoolMember(*found, "isAttributionRev");
            param.param.isUnique = BoolMember(*found, "isUnique");
        }
        // Unlike UpdateData, rows of the same name are not merged: GetEventParam then finds the
        // first, while GetDictEvent takes the last non-empty token.
        listData.push_back(std::move(param));
    }
}

}  // namespace KYV
