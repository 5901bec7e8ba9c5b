/*
 * Checks that rows of the spawn table do not repeat one another, by whole stretches, by their
 * first eight positions and by any ten entries in sequence. Each test fills a map keyed by the
 * sequence with the row as value, so that a refused emplace can name the earlier row. The first
 * two tests compare renumbered sequences, the third the numbers as they stand.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/board/spawn_orders/TableFacts.h"

namespace spawn_orders_test {
namespace {

// The numbers of a sequence renamed 1, 2, ... in order of their first appearance, so that two
// sequences equal after renumbering become equal.
std::vector<int> Renumbered(const std::vector<int>& row, int first, int last) {
    std::map<int, int> names;
    std::vector<int> out;
    for (int p = first; p <= last; ++p) {
        // emplace leaves a known number's name alone and gives a new number the next one, so 7, 7,
        // 3, 7 becomes 1, 1, 2, 1.
        const auto [it, inserted] = names.emplace(row[p - 1], static_cast<int>(names.size()) + 1);
        out.push_back(it->second);
    }
    return out;
}

TEST(SpawnOrderRowsDistinct, NoTwoRowsShareAStretchEvenAfterRenumbering) {
    std::map<std::vector<int>, int> seen;  // renumbered stretch -> row
    for (const auto& [n, facts] : TableFacts()) {
        for (int k = 1; k <= facts.StretchCount(); ++k) {
            const auto stretch =
                Renumbered(facts.Row(), facts.Stretch(k).first, facts.Stretch(k).last);
            const auto [it, inserted] = seen.emplace(stretch, n);
            // A stretch may repeat within its own row; a match with another row fails.
            EXPECT_TRUE(inserted || it->second == n)
                << "stretch " << k << " of row " << n << " repeats one of row " << it->second;
        }
    }
}

TEST(SpawnOrderRowsDistinct, NoTwoRowsAgreeAfterRenumberingInTheirFirstEightPositions) {
    std::map<std::vector<int>, int> seen;
    for (const auto& [n, facts] : TableFacts()) {
        const auto [it, inserted] = seen.emplace(Renumbered(facts.Row(), 1, 8), n);
        EXPECT_TRUE(inserted) << "rows " << it->second << " and " << n;
    }
}

TEST(SpawnOrderRowsDistinct, NoRunOfTenEntriesOccursInTwoRows) {
    std::map<std::vector<int>, int> seen;
    for (const auto& [n, facts] : TableFacts()) {
        const std::vector<int>& row = facts.Row();
        // The set drops repeats inside one row, so a refused emplace below means a different row.
        std::set<std::vector<int>> own;
        for (size_t p = 0; p + 10 <= row.size(); ++p) {
            own.emplace(row.begin() + static_cast<long>(p),
                        row.begin() + static_cast<long>(p) + 10);
        }
        for (const auto& run : own) {
            const auto [it, inserted] = seen.emplace(run, n);
            EXPECT_TRUE(inserted) << "rows " << it->second << " and " << n << " share a run";
        }
    }
}

}  // namespace
}  // namespace spawn_orders_test
