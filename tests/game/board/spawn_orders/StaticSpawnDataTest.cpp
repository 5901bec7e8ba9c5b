/*
 * Pins the stored spawn table through its two ways in, the whole map and the lookup by count. The
 * first tests fix its shape, with counts 7 to 45 and eight copies of each number in a row, and
 * then the exact order of some rows. The rest cover sharing: lookups of a stored count give the
 * same object as the map, counts without a row give separate empty lists, and concurrent callers
 * see one table.
 */
#include "game/board/spawn_orders/StaticSpawnData.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(StaticSpawnData, HoldsOneRowForEveryStickerCountFrom7To45) {
    const auto& table = StaticSpawnData::spawnDataDict();
    std::set<std::int32_t> keys;
    for (const auto& [count, row] : table) {
        keys.insert(count);
    }
    std::set<std::int32_t> expected;
    for (int n = 7; n <= 45; ++n) {
        expected.insert(n);
    }
    EXPECT_EQ(keys, expected);

    size_t entries = 0;
    for (const auto& [count, row] : table) {
        entries += row.size();
    }
    // Row n holds 8 * n entries and the counts 7 to 45 add up to 1014, so the total is 8 * 1014 =
    // 8112.
    EXPECT_EQ(entries, 8112u);
}

TEST(StaticSpawnData, EveryRowHoldsEachStickerNumberEightTimes) {
    for (int n = 7; n <= 45; ++n) {
        SCOPED_TRACE(n);
        const auto row = StaticSpawnData::GetSpawnData(n);
        ASSERT_EQ(row->size(), static_cast<size_t>(8 * n));
        std::map<std::int32_t, int> counts;
        for (std::int32_t v : *row) {
            ++counts[v];
        }
        // n distinct integers with lowest 1 and highest n can only be 1 to n without gaps, so
        // these three checks together prove that no number is missing or foreign.
        ASSERT_EQ(counts.size(), static_cast<size_t>(n));
        EXPECT_EQ(counts.begin()->first, 1);
        EXPECT_EQ(counts.rbegin()->first, n);
        for (const auto& [number, count] : counts) {
            EXPECT_EQ(count, 8) << "number " << number;
        }
    }
    EXPECT_EQ(StaticSpawnData::GetSpawnData(7)->size(), 56u);
    EXPECT_EQ(StaticSpawnData::GetSpawnData(45)->size(), 360u);
}

// The counting test above would still pass if two entries of a row changed places; comparing whole
// vectors also fixes the order.
TEST(StaticSpawnData, RowsGivenInFullAreStoredExactly) {
    const std::vector<std::int32_t> row7 = {6, 3, 1, 1, 1, 1, 5, 3, 4, 1, 1, 2, 3, 4, 1, 3, 3, 2, 1,
                                            4, 7, 4, 6, 2, 6, 6, 5, 2, 4, 4, 3, 5, 6, 4, 5, 7, 4, 5,
                                            2, 7, 3, 5, 3, 2, 2, 2, 5, 5, 6, 6, 7, 7, 6, 7, 7, 7};
    const std::vector<std::int32_t> row9 = {1, 2, 1, 1, 2, 1, 1, 2, 3, 2, 4, 3, 6, 4, 4, 3, 1, 5,
                                            5, 9, 9, 2, 4, 1, 9, 5, 3, 5, 1, 2, 4, 3, 5, 2, 6, 4,
                                            3, 7, 6, 4, 5, 6, 4, 7, 7, 8, 7, 6, 7, 2, 5, 5, 6, 8,
                                            7, 8, 8, 9, 7, 9, 3, 6, 8, 3, 8, 9, 6, 7, 9, 9, 8, 8};
    const std::vector<std::int32_t> row10 = {
        3, 5, 5, 5, 5, 1, 4,  5, 5, 4,  1, 2, 3,  4, 2, 2,  1, 1, 4, 3, 1, 2,  4,  2,  3, 3, 3,
        4, 1, 1, 5, 3, 2, 1,  2, 4, 4,  2, 3, 5,  8, 7, 8,  6, 6, 8, 8, 8, 8,  7,  10, 6, 7, 6,
        8, 9, 7, 9, 9, 9, 10, 6, 7, 10, 6, 6, 10, 7, 9, 10, 9, 7, 9, 9, 6, 10, 10, 7,  8, 10};
    EXPECT_EQ(*StaticSpawnData::GetSpawnData(7), row7);
    EXPECT_EQ(*StaticSpawnData::GetSpawnData(9), row9);
    EXPECT_EQ(*StaticSpawnData::GetSpawnData(10), row10);
}

TEST(StaticSpawnData, FirstBoxOfANewGameDropsTheFirstTenOfTheRowFor10) {
    const auto row = StaticSpawnData::GetSpawnData(10);
    const std::vector<std::int32_t> firstTen(row->begin(), row->begin() + 10);
    EXPECT_EQ(firstTen, (std::vector<std::int32_t>{3, 5, 5, 5, 5, 1, 4, 5, 5, 4}));
}

TEST(StaticSpawnData, LookUpsShareTheStoredRowAndReadersChangeOnlyTheirCopies) {
    const auto first = StaticSpawnData::GetSpawnData(20);
    const auto second = StaticSpawnData::GetSpawnData(20);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first.get(), &StaticSpawnData::spawnDataDict().at(20));

    // A box's queue is a copy; dispensing its head leaves the stored row as it was.
    std::vector<std::int32_t> queue = *first;
    // The head is saved before the erase so that the stored row's front can be compared with it
    // afterwards.
    const std::int32_t head = queue.front();
    queue.erase(queue.begin());
    EXPECT_EQ(StaticSpawnData::GetSpawnData(20)->size(), 160u);
    EXPECT_EQ(StaticSpawnData::GetSpawnData(20)->front(), head);
}

// 6 and 46 lie just outside the stored range; the others cover zero, negatives, a stored count
// with its sign flipped and both ends of int.
TEST(StaticSpawnData, CountsWithoutARowYieldNewEmptyLists) {
    for (std::int32_t count : {6, 46, 0, -1, -45, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(count);
        const auto row = StaticSpawnData::GetSpawnData(count);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->empty());
    }
    // Both results stay held while their addresses are compared; if the first were released early,
    // the second could reuse its address and look like the same list.
    const auto a = StaticSpawnData::GetSpawnData(6);
    const auto b = StaticSpawnData::GetSpawnData(6);
    EXPECT_NE(a.get(), b.get());
    // Looking up a count without a row must not add an entry for it, so the table still has 45 - 7
    // + 1 = 39 rows.
    EXPECT_EQ(StaticSpawnData::spawnDataDict().count(6), 0u);
    EXPECT_EQ(StaticSpawnData::spawnDataDict().size(), 39u);
}

TEST(StaticSpawnData, FirstUseFromSeveralThreadsBuildsOneTable) {
    // Sized before any thread starts and not resized later, so each thread can write its own slot
    // without a lock. The joins below must finish before the slots are read.
    std::vector<const StaticSpawnData::SpawnDataMap*> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < seen.size(); ++i) {
        readers.emplace_back([&seen, i] { seen[i] = &StaticSpawnData::spawnDataDict(); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    for (const auto* table : seen) {
        EXPECT_EQ(table, seen.front());
        EXPECT_EQ(table->size(), 39u);
    }
}

}  // namespace
