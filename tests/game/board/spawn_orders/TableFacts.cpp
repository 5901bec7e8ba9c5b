/*
 * Turns the stored rows into the facts that the rule tests read, by copying each row, finding its
 * profile and keeping both in one map built on first use.
 */
#include "tests/game/board/spawn_orders/TableFacts.h"

#include "game/board/spawn_orders/StaticSpawnData.h"
#include "tests/game/board/spawn_orders/ExpectedProfiles.h"

namespace spawn_orders_test {

std::vector<int> TableRow(int stickerCount) {
    const auto row = StaticSpawnData::GetSpawnData(stickerCount);
    return std::vector<int>(row->begin(), row->end());
}

std::vector<FoundStretch> FindRowProfile(int stickerCount, const std::vector<int>& row) {
    std::vector<std::pair<int, int>> stretches;
    if (IsIrregular(stickerCount)) {
        for (const ExpectedStretch& stretch : ExpectedProfiles().at(stickerCount)) {
            stretches.emplace_back(stretch.first, stretch.last);
        }
    }
    return FindProfile(row, stretches);
}

const std::map<int, RowFacts>& TableFacts() {
    static const std::map<int, RowFacts> facts = [] {
        std::map<int, RowFacts> all;
        for (int n = 7; n <= 45; ++n) {
            std::vector<int> row = TableRow(n);
            // The profile must be found before the next line moves the row away.
            std::vector<FoundStretch> profile = FindRowProfile(n, row);
            all.emplace(n, RowFacts(std::move(row), std::move(profile)));
        }
        return all;
    }();
    // The map lives until the program ends, so callers may keep the reference, but must copy it to
    // change an entry.
    return facts;
}

}  // namespace spawn_orders_test
