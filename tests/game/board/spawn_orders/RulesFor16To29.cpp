/*
 * Holds the expected order properties of the rows for 16 to 29 stickers, 18 excepted, as three
 * lists of rules. Each function first lists what the rows of its group share, mixed with
 * statements about single rows, and then appends exact values per row. Nothing is measured while
 * the lists are built: the lambdas run when CheckRules calls them with a row's facts. Some rules
 * use positions in the row and others positions within a stretch; since stretches start at 1, 41,
 * 91 and so on in steps of 50, subtracting 40, 90 or 140 leads from the first kind to the second.
 */
#include "tests/game/board/spawn_orders/SpawnOrderRules.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/game/board/spawn_orders/RuleMeasures.h"

namespace spawn_orders_test {

// ---- 16, 17, 19 and 20 stickers --------------------------------------------------------------

std::vector<Rule> RulesFor16To20() {
    // Written out because RowsBetween(16, 20) would bring in 18, which these rules do not cover.
    const std::vector<int> rows = {16, 17, 19, 20};
    // Rules made with Spans need both ends to occur somewhere in these rows, so changing a row can
    // break one even while its value stays in range. Those made with Each only limit the value; a
    // top of 100 stands for "at least", as no count in ten positions gets near it. The (19, 2)
    // exception leaves the end of stretch 2 in row 19 unread.
    std::vector<Rule> rules = {
        Each("the first two positions of every stretch hold own copies", rows, EveryStretch(),
             kOwnAtFirstTwo, 2, 2),
        Except(Each("the last position of every stretch holds an own copy", rows, EveryStretch(),
                    kOwnAtLast, 1, 1),
               {{19, 2}}),
        Spans("stretch 1 has had every first own copy by its 7th to 12th position", rows,
              StretchNo(1), kLastToShow, 7, 12),
        Spans("stretch 2 has had every first own copy by its 11th to 17th position", rows,
              StretchNo(2), kLastToShow, 11, 17),
        Spans("the final stretch has had every first own copy by its 8th to 13th position",
              {16, 17, 19}, FinalStretch(), kLastToShow, 8, 13),
        Each("20 stickers: the last of the final wave starts at the 26th position", {20},
             FinalStretch(), kLastToShow, 26, 26),
        Each("the numbers of a wave start in no order of their values", rows, EveryStretch(),
             kOpensInValueOrder, 0, 0),
        Spans("stretch 1: the earliest last own copy lies 7 to 16 positions before its end", rows,
              StretchNo(1), kEarliestLastOwnBeforeEnd, 7, 16),
        Spans("stretch 2: the earliest last own copy lies 10 to 21 positions before its end", rows,
              StretchNo(2), kEarliestLastOwnBeforeEnd, 10, 21),
        Each("at least four numbers of a wave take their last own copy in the last ten "
             "positions",
             rows, EveryStretch(), kLastOwnInLastTen, 4, 100),
        Each("own copies at most 24 apart in stretches 1 and 2", rows, StretchesBetween(1, 2),
             kWidestOwnGapIn, 0, 24),
        Each("own copies at most 29 apart in the final stretch", rows, FinalStretch(),
             kWidestOwnGapIn, 0, 29),
        Each("no number comes more than four times in a row", rows, WholeRow(), kLongestRun, 1, 4),
        Spans("positions 1-10 hold four or five different numbers", rows, WholeRow(),
              kDistinctInFirstTen, 4, 5),
        Each(
            "no number is open right after position 40", rows, WholeRow(),
            [](const RowFacts& f, int) { return static_cast<int>(f.OpenAfter(40).size()); }, 0, 0),
        Each(
            "right after position 90 only the two previewed numbers are open", rows, WholeRow(),
            [](const RowFacts& f, int) { return static_cast<int>(f.OpenAfter(90).size()); }, 2, 2),

        Fact("16 stickers: stretch 3 opens with 16", 16,
             [](const RowFacts& f) { return f.At(91) == 16; }),
        Fact("16 stickers: 12-16 get their eighth copies in positions 124-128", 16,
             [](const RowFacts& f) {
                 // At eight copies a number the row ends at 16 * 8 = 128. Five eighth copies at
                 // 124 or later therefore fill 124-128 exactly, and no upper limit has to be
                 // tested.
                 for (int v = 12; v <= 16; ++v) {
                     if (f.EighthCopy(v) < 124) {
                         return false;
                     }
                 }
                 return true;
             }),
        Fact("19 stickers: the first number of the final stretch to finish is 14, at 129", 19,
             [](const RowFacts& f) {
                 // EighthCopy gives a position in the row, FirstCompletion one within the stretch.
                 // Stretch 3 starts at 91, so 129 becomes 129 - 90 = 39.
                 return f.EighthCopy(14) == 129 && f.FirstCompletion(3) == 129 - 90;
             }),
        Fact("19 stickers: positions 141-152 are the home of no number", 19,
             [](const RowFacts& f) { return f.HomesInGridLastStretch().empty(); }),
        Fact("20 stickers: 20 comes at 87 and not again before 116", 20,
             [](const RowFacts& f) {
                 // The copy at 87 lies in stretch 2, ahead of the final stretch. The empty span
                 // 88-115 makes 87 and 116 neighbouring copies, and 116 - 90 = 26 is the late
                 // start that the rule for the 26th position asks for.
                 return f.At(87) == 20 && f.CopiesIn(20, 88, 115) == 0 && f.At(116) == 20;
             }),
        Fact("20 stickers: four copies of 20 in positions 151-160", 20,
             [](const RowFacts& f) { return f.CopiesIn(20, 151, 160) == 4; }),
        Fact("20 stickers: the first number of the final stretch to finish is 17, at 132", 20,
             [](const RowFacts& f) {
                 // The same conversion as for 19 stickers: 132 - 90 = 42. The first test names the
                 // number that finishes there, the second says that no other finishes earlier in
                 // the stretch.
                 return f.EighthCopy(17) == 132 && f.FirstCompletion(3) == 132 - 90;
             }),
        Fact("20 stickers: positions 141-160 are the home of 20 alone", 20,
             [](const RowFacts& f) { return f.HomesInGridLastStretch() == std::set<int>{20}; }),
    };
    // These distances fit the facts above. Row 19 ends at 152, and 152 - 23 = 129 is where 14
    // finishes; row 20 ends at 160, and 160 - 28 = 132 is where 17 does.
    Append(rules, PerRow("final stretch: earliest last own copy before the end", FinalStretch(),
                         kEarliestLastOwnBeforeEnd, {{16, 4}, {17, 7}, {19, 23}, {20, 28}}));
    // Own copies of a number all lie in one stretch. The 29 of row 19 and the 26 of row 20 exceed
    // the limit of 24 for stretches 1 and 2, so both gaps must lie in the final stretch.
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{16, 16}, {17, 22}, {19, 29}, {20, 26}}));
    Append(rules,
           PerRow("runs of four", WholeRow(), kRunsOfFour, {{16, 0}, {17, 0}, {19, 1}, {20, 1}}));
    // This count includes the runs of four listed just before. Row 19 has four runs here and one
    // of them is of four, which leaves three of exactly three, as nothing longer is allowed.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{16, 5}, {17, 2}, {19, 4}, {20, 4}}));
    Append(rules, PerRow("runs of exactly two", WholeRow(), kRunsOfTwo,
                         {{16, 15}, {17, 22}, {19, 17}, {20, 23}}));
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{16, 2}, {17, 3}, {19, 3}, {20, 4}}));
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{16, 6}, {17, 6}, {19, 8}, {20, 9}}));
    // Together with the five runs of three or more, a longest run of 3 means that row 16 has five
    // runs of exactly three.
    Append(rules,
           PerRow("16 stickers: runs of three, none longer", WholeRow(), kLongestRun, {{16, 3}}));
    return rules;
}

// ---- 21 to 25 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor21To25() {
    const std::vector<int> rows = RowsBetween(21, 25);
    // The low bound of 0 is needed because kLatestPreviewedFirstOwn gives 0 for a stretch without
    // previewed numbers. Stretch 3 of row 22 is left out because of the number 12, which has its
    // own statement next.
    std::vector<Rule> rules = {
        Except(Each("a previewed number is shown within the first six positions of its stretch",
                    rows, StretchesFrom(2), kLatestPreviewedFirstOwn, 0, 6),
               {{22, 3}}),
        Fact("22 stickers: 12 is shown only at 109, the last number of wave 3 there", 22,
             [](const RowFacts& f) {
                 // Position 109 is the 19th of stretch 3 (109 - 90), far past the sixth.
                 // ShowingOrder sorts by first own copy, so back() is the number shown last.
                 return f.FirstOwn(12) == 109 && f.ShowingOrder(3).back() == 12;
             }),
        Each(
            "stretch 2: the first early copy comes before any completion of wave 2, with seven "
            "numbers open",
            rows, WholeRow(),
            [](const RowFacts& f, int) {
                int firstEarly = 0;
                // Positions 41-90 are stretch 2. The loop ends at the first copy of a later wave,
                // because firstEarly is then no longer 0.
                for (int p = 41; p <= 90 && firstEarly == 0; ++p) {
                    firstEarly = f.WaveOf(f.At(p)) > 2 ? p : 0;
                }
                for (int v : f.WaveNumbers(2)) {
                    // One eighth copy ahead of the early copy is enough to break the rule. The two
                    // positions cannot be equal, since the early copy belongs to another wave.
                    if (f.EighthCopy(v) < firstEarly) {
                        return 0;
                    }
                }
                // Read right after the early copy, so that copy is already taken into account in
                // the seven.
                return static_cast<int>(f.OpenAfter(firstEarly).size()) == 7 ? 1 : 0;
            },
            1, 1),
        Each(
            "a number with late copies is among the first three shown in its stretch", rows,
            WholeRow(),
            [](const RowFacts& f, int) {
                // Stretch 1 is skipped: no wave comes before the first, so it can hold no late
                // copies.
                for (int k = 2; k <= f.StretchCount(); ++k) {
                    for (const PlacedCopy& late : f.Stretch(k).late) {
                        // The order comes from the number's own wave, not from stretch k, where
                        // the late copy merely ended up.
                        const std::vector<int> order = f.ShowingOrder(f.WaveOf(late.number));
                        const auto at = std::find(order.begin(), order.end(), late.number);
                        // Indexes 0 to 2 are the first three shown; an index of 3 or more breaks
                        // the rule. A row without late copies passes.
                        if (at - order.begin() >= 3) {
                            return 0;
                        }
                    }
                }
                return 1;
            },
            1, 1),
        Each("every number of a wave is shown within the first 22 positions of its stretch", rows,
             EveryStretch(), kLastToShow, 1, 22),
        Each(
            "no number is completed before the 25th position of its stretch", rows, WholeRow(),
            [](const RowFacts& f, int) {
                // 1000 lies beyond every position in these rows, the longest of which has 25 * 8 =
                // 200, so the first number replaces it. It is also the rule's upper bound, which
                // leaves only the 25 as a real limit.
                int earliest = 1000;
                for (int v = 1; v <= f.StickerCount(); ++v) {
                    // The position counts from the start of the number's home stretch even if the
                    // eighth copy comes late. A wave 2 number finishing at 75 gives 75 - 40 = 35,
                    // and one finishing at 95, already in stretch 3, gives 55.
                    earliest = std::min(earliest, f.Into(f.WaveOf(v), f.EighthCopy(v)));
                }
                return earliest;
            },
            25, 1000),
        Each("four to six numbers of a wave are completed in its stretch's last ten positions",
             rows, EveryStretch(), kCompletedInLastTen, 4, 6),
        Each(
            "position 40 completes a number of wave 1; 88, 89 and 90 complete three of wave 2",
            rows, WholeRow(),
            [](const RowFacts& f, int) {
                for (int p : {40, 88, 89, 90}) {
                    // A position completes its number when it is that number's eighth copy. A
                    // number has just one eighth copy, so 88, 89 and 90 passing means three
                    // different numbers.
                    if (f.EighthCopy(f.At(p)) != p) {
                        return 0;
                    }
                }
                return 1;
            },
            1, 1),
        Each(
            "positions 1 and 2 hold different numbers", rows, WholeRow(),
            [](const RowFacts& f, int) { return f.At(1) != f.At(2) ? 1 : 0; }, 1, 1),
        Each(
            "no more numbers open at once than the largest wave has numbers", rows, WholeRow(),
            [](const RowFacts& f, int) {
                int largest = 0;
                for (int k = 1; k <= f.StretchCount(); ++k) {
                    largest = std::max(largest, static_cast<int>(f.WaveNumbers(k).size()));
                }
                // The result is the room left, and a negative one breaks the rule. Row 21 has up
                // to 10 numbers open, so a largest wave of 9 would give -1.
                return largest - f.MostOpen();
            },
            0, 100),
        Each("two consecutive copies of one number lie at most 35 apart", rows, WholeRow(),
             kWidestCopyGap, 0, 35),

        Spans("stretch 1: all shown by", rows, StretchNo(1), kLastToShow, 6, 14),
        Spans("stretch 1: first completion", rows, StretchNo(1), kFirstCompletion, 25, 33),
        Spans("stretch 1: completed in the last ten", rows, StretchNo(1), kCompletedInLastTen, 4,
              5),
        Spans("stretch 2: all shown by", rows, StretchNo(2), kLastToShow, 7, 22),
        Spans("stretch 2: first completion", rows, StretchNo(2), kFirstCompletion, 35, 39),
        Spans("stretch 2: completed in the last ten", rows, StretchNo(2), kCompletedInLastTen, 4,
              5),
        Spans("stretch 3: all shown by", RowsBetween(22, 25), StretchNo(3), kLastToShow, 11, 21),
        Spans("stretch 3: first completion", RowsBetween(22, 25), StretchNo(3), kFirstCompletion,
              27, 41),
        Spans("stretch 3: completed in the last ten", RowsBetween(22, 25), StretchNo(3),
              kCompletedInLastTen, 4, 5),
        Each("21 stickers, last stretch: all shown by", {21}, FinalStretch(), kLastToShow, 16, 16),
        Each("21 stickers, last stretch: first completion", {21}, FinalStretch(), kFirstCompletion,
             54, 54),
        Each("21 stickers, last stretch: completed in the last ten", {21}, FinalStretch(),
             kCompletedInLastTen, 5, 5),
        Spans("last stretch: all shown by", RowsBetween(22, 25), FinalStretch(), kLastToShow, 14,
              20),
        Spans("last stretch: first completion", RowsBetween(22, 25), FinalStretch(),
              kFirstCompletion, 32, 39),
        Spans("last stretch: completed in the last ten", RowsBetween(22, 25), FinalStretch(),
              kCompletedInLastTen, 4, 6),

        Fact("21 stickers: positions 141-168 are the home of 18 alone", 21,
             [](const RowFacts& f) { return f.HomesInGridLastStretch() == std::set<int>{18}; }),
        Fact("24 stickers: positions 191-192 are the home of no number", 24,
             [](const RowFacts& f) { return f.HomesInGridLastStretch().empty(); }),
        Fact("25 stickers: positions 191-200 are the home of no number", 25,
             [](const RowFacts& f) { return f.HomesInGridLastStretch().empty(); }),
        Fact("22 stickers: 16, 18 and 17 are completed at 146, 147 and 148", 22,
             [](const RowFacts& f) {
                 // Position 146 is only the 6th of stretch 4, while no number may finish before
                 // the 25th position of its own stretch. So these three belong to an earlier wave
                 // and finish with late copies.
                 return f.EighthCopy(16) == 146 && f.EighthCopy(18) == 147 &&
                        f.EighthCopy(17) == 148;
             }),
        Fact("25 stickers: 139 and 140 hold 22 after every number of wave 3 is completed", 25,
             [](const RowFacts& f) {
                 // 12 to 17 are the numbers of wave 3 in this row. With all of them finished by
                 // 138, the last two positions of stretch 3, 139 and 140, are left for 22.
                 for (int v = 12; v <= 17; ++v) {
                     if (f.EighthCopy(v) > 138) {
                         return false;
                     }
                 }
                 return f.At(139) == 22 && f.At(140) == 22;
             }),
    };
    // The limits differ from row to row, so each row gets its exact value here instead of a shared
    // range.
    Append(rules, PerRow("longest run", WholeRow(), kLongestRun,
                         {{21, 3}, {22, 3}, {23, 4}, {24, 4}, {25, 3}}));
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{21, 1}, {22, 4}, {23, 8}, {24, 8}, {25, 6}}));
    // A run of n equal numbers holds n - 1 such pairs. Row 21 has one run of three or more and no
    // longer one than three, which gives 2 of its 23 pairs; the other 21 are runs of exactly two.
    Append(rules, PerRow("pairs of equal neighbours", WholeRow(), kEqualNeighbours,
                         {{21, 23}, {22, 23}, {23, 43}, {24, 41}, {25, 27}}));
    // Early and late copies count here, unlike in kWidestOwnGap. The 35 of row 25 is what the
    // shared limit of 35 rests on.
    Append(rules, PerRow("widest gap between consecutive copies of one number", WholeRow(),
                         kWidestCopyGap, {{21, 32}, {22, 31}, {23, 30}, {24, 24}, {25, 35}}));
    // No row has a value below 3, in line with the shared rule that positions 1 and 2 differ.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{21, 3}, {22, 4}, {23, 5}, {24, 3}, {25, 3}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{21, 5}, {22, 5}, {23, 5}, {24, 4}, {25, 5}}));
    // The rule on the largest wave reads the same measure, so a change to a value here also
    // changes the room left there.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{21, 10}, {22, 7}, {23, 7}, {24, 7}, {25, 8}}));
    return rules;
}

// ---- 26 to 29 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor26To29() {
    // These rows run from 26 * 8 = 208 to 29 * 8 = 232 positions, so the grid gives five
    // stretches. Stretches 1-4 have fixed ends, and the final one starts at 191 and is short, 18
    // positions in row 26.
    const std::vector<int> rows = RowsBetween(26, 29);
    // A previewed number gets its first own copy anywhere from the 1st to the 32nd position of
    // its stretch: both ends occur over the four rows.
    auto previewedFirstOwns = [](const RowFacts& f) {
        std::vector<int> into;
        // A previewed number has copies before its own stretch, so stretch 1 can have none. The
        // positions of all later stretches go into one list, because the two rules that follow
        // read each row once as a whole.
        for (int k = 2; k <= f.StretchCount(); ++k) {
            for (int position : f.PreviewedFirstOwns(k)) {
                into.push_back(position);
            }
        }
        return into;
    };
    // Each value is a row's maximum, so only the upper end can be asked to occur. Spans would also
    // demand that some row has a maximum of 1.
    Rule latestPreviewed = Each(
        "a previewed number gets its first own copy by the 32nd position", rows, WholeRow(),
        [previewedFirstOwns](const RowFacts& f, int) {
            // The row must have at least one previewed number, since max_element has no element to
            // point to in an empty list. kLatestPreviewedFirstOwn covers that case with 0, but
            // this list does not.
            const std::vector<int> into = previewedFirstOwns(f);
            return *std::max_element(into.begin(), into.end());
        },
        1, 32);
    // Set before the rules list is built, because the list takes a copy of the rule as it is at
    // that point.
    latestPreviewed.reachesHigh = true;
    // The mirror of the rule before: the value is a row's minimum, so only the lower end, 1, has
    // to be reached by some row.
    Rule earliestPreviewed = Each(
        "a previewed number gets its first own copy from the 1st position on", rows, WholeRow(),
        [previewedFirstOwns](const RowFacts& f, int) {
            const std::vector<int> into = previewedFirstOwns(f);
            return *std::min_element(into.begin(), into.end());
        },
        1, 32);
    earliestPreviewed.reachesLow = true;
    // A Spans rule over stretches 2-4 pools three stretches of four rows, and each end has to
    // occur just once among these twelve readings. The whole-row exception for row 28 uses stretch
    // 0; two rules for that row alone then ask for exactly one run of four and nothing longer.
    std::vector<Rule> rules = {
        Each("the first two positions of every stretch hold own copies", rows, EveryStretch(),
             kOwnAtFirstTwo, 2, 2),
        Each("the last two positions of every stretch hold own copies", rows, EveryStretch(),
             kOwnAtLastTwo, 2, 2),
        Spans("the first repeated number comes at position 2 or 3", rows, WholeRow(), kFirstRepeat,
              2, 3),
        Spans("positions 1-10 hold four or five different numbers", rows, WholeRow(),
              kDistinctInFirstTen, 4, 5),
        Spans("stretch 1 has had every first own copy by its 8th to 16th position", rows,
              StretchNo(1), kLastToShow, 8, 16),
        Spans("stretch 2: by its 10th to 21st position", rows, StretchNo(2), kLastToShow, 10, 21),
        Spans("stretch 3: by its 9th to 21st position", rows, StretchNo(3), kLastToShow, 9, 21),
        Spans("stretch 4: by its 10th to 32nd position", rows, StretchNo(4), kLastToShow, 10, 32),
        Spans("final stretch: by its 4th to 8th position", rows, FinalStretch(), kLastToShow, 4, 8),
        Each("the numbers of a wave start in no order of their values", rows, EveryStretch(),
             kOpensInValueOrder, 0, 0),
        latestPreviewed,
        earliestPreviewed,
        Spans("stretch 1: the earliest last own copy lies 7 to 10 before its last position", rows,
              StretchNo(1), kEarliestLastOwnBeforeEnd, 7, 10),
        Spans("stretches 2-4: the earliest last own copy lies 8 to 32 before the last position",
              rows, StretchesBetween(2, 4), kEarliestLastOwnBeforeEnd, 8, 32),
        Spans("final stretch: the earliest last own copy lies 2 to 13 before the last position",
              rows, FinalStretch(), kEarliestLastOwnBeforeEnd, 2, 13),
        Spans("stretches 1-4: four to six completions in the last ten positions", rows,
              StretchesBetween(1, 4), kCompletedInLastTen, 4, 6),
        Fact("28 stickers: in stretch 2 a number finishes before another one starts", 28,
             [](const RowFacts& f) {
                 // Both start values lie outside the positions of the row, so the first number of
                 // the wave replaces them.
                 int firstFinish = 1000;
                 int lastStart = 0;
                 for (int v : f.WaveNumbers(2)) {
                     firstFinish = std::min(firstFinish, f.EighthCopy(v));
                     // FirstCopy counts copies of any kind, so a number previewed before stretch 2
                     // would have started at that earlier copy, not at its first own one.
                     lastStart = std::max(lastStart, f.FirstCopy(v));
                 }
                 // The earliest finish and the latest start must belong to different numbers when
                 // this holds, as no number finishes before it starts.
                 return firstFinish < lastStart;
             }),
        Each("consecutive own copies at most 28 apart", rows, WholeRow(), kWidestOwnGap, 0, 28),
        Except(Each("no number comes more than three times in a row", rows, WholeRow(), kLongestRun,
                    1, 3),
               {{28, 0}}),
        Each("28 stickers: a single run of four", {28}, WholeRow(), kRunsOfFour, 1, 1),
        Each("28 stickers: a single run of four", {28}, WholeRow(), kLongestRun, 4, 4),
        Spans("20 to 28 runs of exactly two", rows, WholeRow(), kRunsOfTwo, 20, 28),
        Spans("2 to 8 runs of exactly three", rows, WholeRow(), kRunsOfThree, 2, 8),
        Each("at no position more than ten numbers open", rows, WholeRow(), kMostOpen, 0, 10),
    };
    // The final stretch has its own values because three of the rows complete only 3 numbers
    // there, below the four to six asked of stretches 1-4.
    Append(rules, PerRow("final stretch: completions in the last ten positions", FinalStretch(),
                         kCompletedInLastTen, {{26, 3}, {27, 3}, {28, 3}, {29, 6}}));
    // Row 26 reaches 28, the shared limit for own copies, so raising its value here means raising
    // that limit too.
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{26, 28}, {27, 24}, {28, 22}, {29, 25}}));
    // Row 28 reaches the shared limit of ten open numbers; the other rows stay at 7 or 8.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{26, 8}, {27, 7}, {28, 10}, {29, 8}}));
    return rules;
}

}  // namespace spawn_orders_test
