/*
 * Checks how FindRowProfile cuts rows of the spawn table into stretches, each with a wave of
 * numbers and lists of early and late copies. The first test compares profiles with an expected
 * table; the next two add up early and late copies, over all rows and then over the regular ones,
 * and compare the totals. The last three take single rows where a tie decides the cut or a short
 * last stretch is joined to the one before. Each test asks for its profiles afresh, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "tests/game/board/spawn_orders/ExpectedProfiles.h"
#include "tests/game/board/spawn_orders/RowFacts.h"
#include "tests/game/board/spawn_orders/TableFacts.h"

namespace spawn_orders_test {
namespace {

// Keeps the order of the copies; the block count further down needs that order to be ascending.
std::vector<int> Positions(const std::vector<PlacedCopy>& copies) {
    std::vector<int> positions;
    for (const PlacedCopy& copy : copies) {
        positions.push_back(copy.position);
    }
    return positions;
}

// Index of the stretch that holds a number's wave.
int WaveStretch(const std::vector<FoundStretch>& profile, int number) {
    // Waves must rise from stretch to stretch, since the first waveHigh not below the number wins.
    // In the 15-sticker row, whose second wave is 7-11, number 9 gives index 1. Indexes start at
    // 0, and -1 means the number lies above every wave.
    for (size_t k = 0; k < profile.size(); ++k) {
        if (number <= profile[k].waveHigh) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

TEST(SpawnOrderProfiles, EveryRowGivesBackItsPublishedProfile) {
    for (const auto& [n, expected] : ExpectedProfiles()) {
        SCOPED_TRACE(n);
        const std::vector<FoundStretch> found = FindRowProfile(n, TableRow(n));
        // Stops here when the counts differ, because the loop reads expected[k] for each found
        // stretch.
        ASSERT_EQ(found.size(), expected.size());
        for (size_t k = 0; k < found.size(); ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(found[k].first, expected[k].first);
            EXPECT_EQ(found[k].last, expected[k].last);
            EXPECT_EQ(found[k].waveLow, expected[k].waveLow);
            EXPECT_EQ(found[k].waveHigh, expected[k].waveHigh);
            EXPECT_EQ(found[k].early, expected[k].early);
            EXPECT_EQ(found[k].late, expected[k].late);
        }
    }
}

TEST(SpawnOrderProfiles, EarlyAndLateCopiesOverAllRows) {
    std::map<int, int> reach;  // waves ahead -> early copies
    int late = 0;
    for (int n = 7; n <= 45; ++n) {
        SCOPED_TRACE(n);
        const std::vector<FoundStretch> profile = FindRowProfile(n, TableRow(n));
        for (size_t k = 0; k < profile.size(); ++k) {
            EXPECT_LE(profile[k].early.size(), 11u);
            for (const PlacedCopy& copy : profile[k].early) {
                // An early copy in stretch index 1 of a number from wave index 3 counts under 2.
                // The cast keeps the subtraction signed.
                ++reach[WaveStretch(profile, copy.number) - static_cast<int>(k)];
            }
            for (const PlacedCopy& copy : profile[k].late) {
                EXPECT_EQ(WaveStretch(profile, copy.number), static_cast<int>(k) - 1)
                    << "a late copy belongs to the wave just before its stretch";
                ++late;
            }
        }
    }
    // Comparing whole maps also rejects extra keys, so an early copy from the stretch's own wave,
    // at distance 0, would fail here.
    EXPECT_EQ(reach, (std::map<int, int>{{1, 350}, {2, 56}, {3, 1}}));
    EXPECT_EQ(late, 47);
}

TEST(SpawnOrderProfiles, EarlyAndLateCopiesOverTheRegularRows) {
    std::map<int, int> groups;  // block length -> blocks of consecutive early copies
    std::map<int, int> place;   // tens of positions into the stretch -> early copies
    std::map<int, std::map<int, int>> earlyInMiddle;  // middle stretch -> row -> early copies
    std::set<int> rowsWithLate;
    int late = 0;
    for (int n = 7; n <= 45; ++n) {
        if (IsIrregular(n)) {
            continue;
        }
        SCOPED_TRACE(n);
        const std::vector<FoundStretch> profile = FindRowProfile(n, TableRow(n));
        std::map<int, int> earlyOfNumber;
        for (size_t k = 0; k < profile.size(); ++k) {
            const FoundStretch& stretch = profile[k];
            // Leaves out the first and last stretch; k + 1 < size() avoids subtracting from an
            // unsigned size. A middle stretch without early copies still gets an entry of 0, and
            // the row counts at the end depend on that.
            if (k > 0 && k + 1 < profile.size()) {
                earlyInMiddle[static_cast<int>(k) + 1][n] = static_cast<int>(stretch.early.size());
            }
            const std::vector<int> positions = Positions(stretch.early);
            // Counts unbroken blocks of positions: 50, 51, 54 gives one block of two and one of
            // length one. j stops at the first gap and becomes the next start, so no position
            // counts twice.
            for (size_t i = 0; i < positions.size();) {
                size_t j = i + 1;
                while (j < positions.size() && positions[j] == positions[j - 1] + 1) {
                    ++j;
                }
                ++groups[static_cast<int>(j - i)];
                i = j;
            }
            for (const PlacedCopy& copy : stretch.early) {
                // Integer division sorts by tens: offsets 0-9 go to 0, 10-19 to 1.
                ++place[(copy.position - stretch.first) / 10];
                ++earlyOfNumber[copy.number];
            }
            for (const PlacedCopy& copy : stretch.late) {
                ++late;
                rowsWithLate.insert(n);
                // Position 138 is the 48th of a stretch that starts at 91, so this one late copy
                // needs an exemption from the limit of 20.
                if (!(n == 32 && copy.position == 138)) {
                    EXPECT_LE(copy.position - stretch.first + 1, 20);
                }
            }
        }
        const std::map<int, int> highestMayHave = {{34, 6}, {39, 5}, {40, 5},
                                                   {41, 7}, {42, 6}, {43, 5}};
        for (const auto& [number, count] : earlyOfNumber) {
            // A listed row's highest number must match its count exactly. Testing count() first
            // keeps at() from throwing for the other rows.
            if (number == n && highestMayHave.count(n) != 0) {
                EXPECT_EQ(count, highestMayHave.at(n));
            } else {
                EXPECT_LE(count, 4) << "number " << number;
            }
        }
    }
    // This map and the next describe the same copies, so they must agree: 238 + 2*43 + 3*12 + 4*2
    // + 5*2 = 378, and 50 + 62 + 63 + 95 + 108 = 378.
    EXPECT_EQ(groups, (std::map<int, int>{{1, 238}, {2, 43}, {3, 12}, {4, 2}, {5, 2}}));
    EXPECT_EQ(place, (std::map<int, int>{{0, 50}, {1, 62}, {2, 63}, {3, 95}, {4, 108}}));
    EXPECT_EQ(late, 37);
    EXPECT_EQ(rowsWithLate, (std::set<int>{13, 22, 23, 26, 27, 28, 30, 32, 34, 35, 36, 38}));

    // Middle stretch 2 holds two early copies except in four rows; stretch 3 four except in five.
    int stretch2WithTwo = 0;
    for (const auto& [n, count] : earlyInMiddle[2]) {
        const std::map<int, int> others = {{28, 3}, {36, 3}, {13, 5}, {32, 0}};
        EXPECT_EQ(count, others.count(n) != 0 ? others.at(n) : 2) << n;
        stretch2WithTwo += count == 2 ? 1 : 0;
    }
    // 31 rows less the four exceptions leave the 27 that hold two.
    EXPECT_EQ(earlyInMiddle[2].size(), 31u);
    EXPECT_EQ(stretch2WithTwo, 27);
    for (const auto& [n, count] : earlyInMiddle[3]) {
        const std::map<int, int> others = {{23, 0}, {27, 0}, {22, 1}, {43, 2}, {30, 3}};
        EXPECT_EQ(count, others.count(n) != 0 ? others.at(n) : 4) << n;
    }
    EXPECT_EQ(earlyInMiddle[3].size(), 24u);
}

TEST(SpawnOrderProfiles, TiesInTheCutGoToTheLowerStartOfTheLaterWave) {
    const std::vector<FoundStretch> row15 = FindRowProfile(15, TableRow(15));
    EXPECT_EQ(row15[1].waveLow, 7);
    EXPECT_EQ(row15[1].waveHigh, 11);
    EXPECT_EQ(row15[2].waveLow, 12);

    const std::vector<FoundStretch> row44 = FindRowProfile(44, TableRow(44));
    EXPECT_EQ(row44[2].waveLow, 12);
    EXPECT_EQ(row44[2].waveHigh, 17);
    EXPECT_EQ(row44[3].waveLow, 18);
    EXPECT_EQ(row44[3].waveHigh, 23);
}

TEST(SpawnOrderProfiles, ShortGridStretchOf12IsJoinedToTheOneBefore) {
    const std::vector<FoundStretch> row12 = FindRowProfile(12, TableRow(12));
    ASSERT_EQ(row12.size(), 2u);
    // The row has 96 positions, so a cut after 90 would leave six; joined, the stretch runs from
    // 41 to the end.
    EXPECT_EQ(row12[1].first, 41);
    EXPECT_EQ(row12[1].last, 96);
    EXPECT_EQ(row12[1].waveLow, 6);
    EXPECT_EQ(row12[1].waveHigh, 12);
}

TEST(SpawnOrderProfiles, AnOrderThatBreaksTheJoinOf21GivesFourStretches) {
    std::vector<int> row = TableRow(21);
    ASSERT_EQ(FindRowProfile(21, row).size(), 3u);
    // Move copies of two final-wave numbers from 91-140 into 141-168 until both have more
    // copies there: the grid's last stretch becomes their home and is no longer joined.
    for (int number : {13, 14}) {
        // Captures row by reference so that each call sees the latest swap. Both ends are
        // positions counted from 1 and included, hence first - 1 for the start.
        auto countIn = [&](int first, int last) {
            return static_cast<int>(
                std::count(row.begin() + first - 1, row.begin() + last, number));
        };
        // Each pass takes one copy out of 91-140 and puts it into 141-168, so the loop ends.
        while (countIn(141, 168) <= countIn(91, 140)) {
            const auto from = std::find(row.begin() + 90, row.begin() + 140, number);
            // Skips both numbers, so that moving 14 does not push a 13 back out. A swap leaves the
            // count of each number in the row unchanged.
            const auto to = std::find_if(row.begin() + 140, row.end(),
                                         [&](int v) { return v != 13 && v != 14; });
            ASSERT_TRUE(from != row.begin() + 140 && to != row.end());
            std::iter_swap(from, to);
        }
    }
    const std::vector<FoundStretch> broken = FindRowProfile(21, row);
    ASSERT_EQ(broken.size(), 4u);
    EXPECT_EQ(broken[3].first, 141);
    EXPECT_EQ(broken[3].last, 168);
}

}  // namespace
}  // namespace spawn_orders_test
