/*
 * Reads the level and star chest tracks from configuration and turns their differently typed rows
 * into the common ChestRow form. One pair of templates serves both tracks, with a member pointer
 * selecting the target field. Reading does not judge the values; ValidateChestRows does that
 * separately on the converted rows.
 */
#include "game/features/chests/ChestConfigs.h"

#include <fmt/format.h>

#include "game/core/config/ConfigReader.h"
#include "game/shop/catalogue/IAPProductData.h"

namespace kyv {
namespace {

// Reads the rows under "listRewards": each record's index (rewritten as its place, as the
// editor does), its target under `targetKey` and its rewards.
template <typename Row>
void ReadRows(const ConfigReader& reader, const char* targetKey, int Row::*target,
              std::vector<Row>& out) {
    // Rows are gathered aside so that `out` keeps its earlier contents when no list is read. A
    // list that is present but empty does replace them, and validation then reports "no rows".
    std::vector<Row> rows;
    const bool isList = reader.ForEachRecord("listRewards", [&](const ConfigReader& fields) {
        Row row;
        fields.Read(targetKey, row.*target);
        ReadRewardList(fields, "listRewards", row.listRewards);
        row.index = static_cast<int>(rows.size()) + 1;
        rows.push_back(std::move(row));
    });
    if (isList) {
        out = std::move(rows);
    }
}

template <typename Row>
std::vector<ChestRow> ToRows(const std::vector<Row>& rows, int Row::*target) {
    std::vector<ChestRow> out;
    out.reserve(rows.size());
    for (const Row& row : rows) {
        // The row points at the configuration's own reward list instead of copying it, so the
        // configuration must outlive the rows and its list must not change meanwhile.
        out.push_back({row.index, row.*target, &row.listRewards});
    }
    return out;
}

}  // namespace

std::vector<ChestRow> LevelChestModuleConfig::Rows() const {
    return ToRows(listRewards, &LevelChestRewardData::targetLevelCount);
}

void LevelChestModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("unlockLevel", unlockLevel);
    reader.Read("loopIndexStart", loopIndexStart);
    ReadRows(reader, "targetLevelCount", &LevelChestRewardData::targetLevelCount, listRewards);
}

std::vector<ChestRow> StarChestModuleConfig::Rows() const {
    return ToRows(listRewards, &StarChestRewardData::targetStarCount);
}

void StarChestModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("unlockLevel", unlockLevel);
    reader.Read("loopIndexStart", loopIndexStart);
    if (const nlohmann::json* thresholds = reader.Find("listTimePercentage")) {
        if (!thresholds->is_array()) {
            reader.LogWrongKind("listTimePercentage");
        } else {
            listTimePercentage.clear();
            for (const nlohmann::json& value : *thresholds) {
                // Entries that are not numbers are dropped, which also lowers the star maximum:
                // [0, "x", 0.5] leaves two thresholds. An empty array leaves none, so no win earns
                // stars.
                if (value.is_number()) {
                    listTimePercentage.push_back(value.get<float>());
                }
            }
        }
    }
    ReadRows(reader, "targetStarCount", &StarChestRewardData::targetStarCount, listRewards);
}

std::string ValidateChestRows(const std::vector<ChestRow>& rows, int loopIndexStart) {
    if (rows.empty()) {
        return "no rows";
    }
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        if (rows[i].index != i + 1) {
            return fmt::format("row {} is numbered {}", i + 1, rows[i].index);
        }
        if (rows[i].target < 1) {
            return fmt::format("row {} has target {}", i + 1, rows[i].target);
        }
    }
    // This range keeps the loop length, count - loopIndexStart + 1, at 1 or more, and
    // GetLoopedIndex divides by it. With 3 rows, a start of 3 repeats the last row and a start of
    // 4 is refused.
    if (loopIndexStart < 1 || loopIndexStart > count) {
        return fmt::format("loop start {} is not a row of 1..{}", loopIndexStart, count);
    }
    return "";
}

}  // namespace kyv
