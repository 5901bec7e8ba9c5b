/*
 * Builds two lists of named checks on rows of numbers, one for the general wave scheme and one for
 * the rows that do not follow it. A check pairs some sticker counts with a place in the row, a
 * measure taken there and bounds for the result; Fact takes a yes-or-no test on one row instead.
 * Where a row breaks a general bound, Except takes that row and stretch out, and a rule of its own
 * may then state what holds there. Both functions just return their lists, so the order of the
 * calls does not matter.
 */
#include "tests/game/board/spawn_orders/SpawnOrderRules.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/game/board/spawn_orders/RuleMeasures.h"

namespace spawn_orders_test {

// ---- All rows, the regular rows, and the rows for 10 to 14 ---------------------------------

std::vector<Rule> WaveSchemeRules() {
    // Rules over this list cover the irregular rows too, so their bounds are the wider ones:
    // positions 1-10 may hold 6 distinct numbers, which the 15-sticker row needs, against 5 for
    // the regular rows.
    const std::vector<int> all = RowsBetween(7, 45);
    const std::vector<int> regular = RegularRows();
    // A pair given to Except is a row and a stretch, with 0 for the stretch when the rule looks at
    // the whole row, as in {14, 0}. The exemptions in this list are matched by separate rules: row
    // 32 is let off the limit of 24 in stretch 2 and then pinned to 42 by two equal bounds. Change
    // such a pair of rules together.
    std::vector<Rule> rules = {
        Each("the first repeated number comes at position 2 to 5", all, WholeRow(), kFirstRepeat, 2,
             5),
        Each("positions 1-10 hold 3 to 6 distinct numbers", all, WholeRow(), kDistinctInFirstTen, 3,
             6),
        Each("no number occurs more than six times in a row", all, WholeRow(), kLongestRun, 1, 6),

        Each(
            "no number above 5 comes before position 41", regular, WholeRow(),
            [](const RowFacts& f, int) {
                // begin() + 40 is the open end of the range, so indexes 0 to 39 are read, which
                // are positions 1 to 40. With both bounds at 5 the rule also fails when 5 itself
                // is missing there.
                return *std::max_element(f.Row().begin(), f.Row().begin() + 40);
            },
            5, 5),
        Spans("regular rows: the first repeated number comes at position 2 to 5", regular,
              WholeRow(), kFirstRepeat, 2, 5),
        Spans("regular rows: positions 1-10 hold 3 to 5 distinct numbers", regular, WholeRow(),
              kDistinctInFirstTen, 3, 5),
        Except(Each("regular rows: no run longer than five (six only for 14 stickers)", regular,
                    WholeRow(), kLongestRun, 1, 5),
               {{14, 0}}),
        Each("14 stickers: the longest run is six", {14}, WholeRow(), kLongestRun, 6, 6),
        Each("regular rows: no run longer than four in stretch 1", regular, StretchNo(1),
             kLongestRunIn, 1, 4),
        Spans("regular rows: the last of 1-5 comes up at position 6 to 23", regular, StretchNo(1),
              kLastToCome, 6, 23),
        Except(Each("regular rows: a middle wave has come up by the stretch's 24th position",
                    regular, MiddleStretches(), kLastToCome, INT32_MIN, 24),
               {{32, 2}, {38, 4}}),
        Each("32 stickers: wave 2 has come up by the 42nd position of stretch 2", {32},
             StretchNo(2), kLastToCome, 42, 42),
        Each("38 stickers: wave 4 has come up by the 32nd position of stretch 4", {38},
             StretchNo(4), kLastToCome, 32, 32),
        Each("regular rows: the final wave has come up by the final stretch's 28th position",
             regular, FinalStretch(), kLastToCome, INT32_MIN, 28),
        Except(Spans("regular rows: the completions of 1-5 fall in 24-40, the first in 24-35",
                     regular, StretchNo(1), kFirstCompletion, 24, 35),
               {{37, 1}}),
        Each("37 stickers: the completions of 1-5 fall in 17-40", {37}, StretchNo(1),
             kFirstCompletion, 17, 40),
        Spans("regular rows: a middle wave's first completion lies at its 18th to 43rd position",
              regular, MiddleStretches(), kFirstCompletion, 18, 43),
        Each("a joined final stretch keeps its join: the grid's last stretch is the home of fewer "
             "than two numbers",
             FinalStretchJoined(), WholeRow(), kHomesInGridLastStretch, 0, 1),

        Fact("11 stickers: the row opens with 2, 2", 11,
             [](const RowFacts& f) { return f.At(1) == 2 && f.At(2) == 2; }),
        Fact("12 stickers: 12 first comes up at position 68", 12,
             [](const RowFacts& f) { return f.FirstCopy(12) == 68; }),
        Fact("12 stickers: positions 91-96 are the home of no number", 12,
             [](const RowFacts& f) { return f.HomesInGridLastStretch().empty(); }),
        Fact("13 stickers: positions 91-98 hold 13 between the late copies of 10", 13,
             [](const RowFacts& f) {
                 // Eight values for eight positions, since 98 - 91 + 1 = 8; moving either end
                 // means changing the list as well.
                 return Holds(f, 91, 98, {13, 13, 13, 10, 13, 10, 13, 10});
             }),
        Fact("13 stickers: a run of five copies of 12 at positions 99-103", 13,
             [](const RowFacts& f) { return HasRun(f, 99, 5) && f.At(99) == 12; }),
        Fact("14 stickers: six copies of 14 at positions 96-101", 14,
             [](const RowFacts& f) { return HasRun(f, 96, 6) && f.At(96) == 14; }),
        Fact("20, 21 and 32 stickers: some number ties between the grid's last stretch and an "
             "earlier one",
             20, [](const RowFacts& f) { return f.TieWithGridLastStretch(); }),
        Fact("21 stickers: ties in the grid's last stretch", 21,
             [](const RowFacts& f) { return f.TieWithGridLastStretch(); }),
        Fact("32 stickers: ties in the grid's last stretch", 32,
             [](const RowFacts& f) { return f.TieWithGridLastStretch(); }),
    };
    return rules;
}

// ---- Irregular rows -------------------------------------------------------------------------

std::vector<Rule> IrregularRowRules() {
    // The stretch rules below cover just these three rows. Rows 7 and 9 are held by single facts
    // and by the one rule on positions 1-40.
    const std::vector<int> laidOut = {8, 15, 18};
    // The yes-or-no measures give 1 or 0, so bounds 0, 0 demand a no and 1, 1 a yes. The upper
    // bound of 100 on kLastOwnInLastTen is more than ten positions can hold, which leaves the
    // minimum of three as the real condition.
    std::vector<Rule> rules = {
        Spans("a later wave has had its first own copies by the stretch's 7th to 11th position",
              laidOut, StretchesFrom(2), kLastToShow, 7, 11),
        Each("the numbers of a wave start in no order of their values", laidOut, EveryStretch(),
             kOpensInValueOrder, 0, 0),
        Each("the first two positions of every stretch hold own copies", laidOut, EveryStretch(),
             kOwnAtFirstTwo, 2, 2),
        Spans("stretch 1: the earliest last own copy lies 6 to 18 positions before its end",
              laidOut, StretchNo(1), kEarliestLastOwnBeforeEnd, 6, 18),
        Spans("stretch 2: the earliest last own copy lies 10 or 11 positions before its end",
              laidOut, StretchNo(2), kEarliestLastOwnBeforeEnd, 10, 11),
        Spans("stretch 3: the earliest last own copy lies 3 to 8 positions before its end",
              {15, 18}, StretchNo(3), kEarliestLastOwnBeforeEnd, 3, 8),
        Each("at least three numbers of a wave take their last own copy in the last ten "
             "positions",
             laidOut, EveryStretch(), kLastOwnInLastTen, 3, 100),
        Except(Each("the last position of every stretch holds an own copy", laidOut, EveryStretch(),
                    kOwnAtLast, 1, 1),
               {{15, 2}}),
        Each("no number comes more than three times in a row", laidOut, WholeRow(), kLongestRun, 1,
             3),
        Spans(
            "positions 1-40 hold seven or eight different numbers", {7, 8, 9, 15, 18}, WholeRow(),
            [](const RowFacts& f, int) { return f.DistinctIn(1, 40); }, 7, 8),

        Fact("7 stickers: begins 6, 3, 1, 1, 1, 1 and ends 7, 7, 6, 7, 7, 7", 7,
             [](const RowFacts& f) {
                 // Eight copies of each of 7 numbers make a row of 56, so 51 to 56 are its last
                 // six positions.
                 return Holds(f, 1, 6, {6, 3, 1, 1, 1, 1}) && Holds(f, 51, 56, {7, 7, 6, 7, 7, 7});
             }),
        Fact("7 stickers: wave 1 starts 6, 3, 1, 5, 4, 2 at 1, 2, 3, 7, 9, 12", 7,
             [](const RowFacts& f) {
                 // Agrees with the opening checked above: 1 fills positions 3 to 6, so the next
                 // new number can start at 7 at the earliest, and 5 does.
                 return f.FirstCopy(6) == 1 && f.FirstCopy(3) == 2 && f.FirstCopy(1) == 3 &&
                        f.FirstCopy(5) == 7 && f.FirstCopy(4) == 9 && f.FirstCopy(2) == 12;
             }),
        Fact("7 stickers: 1 is complete after 19 numbers; 7 first comes at 21", 7,
             [](const RowFacts& f) { return f.EighthCopy(1) == 19 && f.FirstCopy(7) == 21; }),
        Fact("8 stickers: after 30 numbers 1-3 are complete, 4 has five copies, 5 one, nothing "
             "above 5",
             8,
             [](const RowFacts& f) {
                 // These counts fill the 30 positions exactly: three complete numbers give 24
                 // copies, 4 gives five and 5 gives one. The sum for 6, 7 and 8 is zero just when
                 // each count is.
                 return f.EighthCopy(1) <= 30 && f.EighthCopy(2) <= 30 && f.EighthCopy(3) <= 30 &&
                        f.CopiesIn(4, 1, 30) == 5 && f.CopiesIn(5, 1, 30) == 1 &&
                        f.CopiesIn(6, 1, 30) + f.CopiesIn(7, 1, 30) + f.CopiesIn(8, 1, 30) == 0;
             }),
        Fact("8 stickers: 8 first comes at 34, 7 only at 43", 8,
             [](const RowFacts& f) { return f.FirstCopy(8) == 34 && f.FirstCopy(7) == 43; }),
        Fact("9 stickers: begins 1, 2, 1, 1, 2, 1, 1, 2; 3, 4, 5 start at 9, 11, 18", 9,
             [](const RowFacts& f) {
                 return Holds(f, 1, 8, {1, 2, 1, 1, 2, 1, 1, 2}) && f.FirstCopy(3) == 9 &&
                        f.FirstCopy(4) == 11 && f.FirstCopy(5) == 18;
             }),
        Fact("9 stickers: after 25 numbers 9 has three copies, 7 and 8 none; 9 not again before "
             "58",
             9,
             [](const RowFacts& f) {
                 // Three copies by 25, none in 26-57 and one at 58 together put the fourth copy of
                 // 9 at 58.
                 return f.CopiesIn(9, 1, 25) == 3 && f.CopiesIn(7, 1, 25) == 0 &&
                        f.CopiesIn(8, 1, 25) == 0 && f.CopiesIn(9, 26, 57) == 0 && f.At(58) == 9;
             }),
        Fact("9 stickers: no number comes three times in a row", 9,
             [](const RowFacts& f) { return f.LongestRun() <= 2; }),
        Fact("the highest number comes first at 21, 34, 20, 25 and 34 (7, 8, 9, 15, 18)", 7,
             [](const RowFacts& f) { return f.FirstCopy(7) == 21; }),
        Fact("8 comes first at 34, before 7", 8,
             [](const RowFacts& f) { return f.FirstCopy(8) == 34 && f.FirstCopy(7) > 34; }),
        Fact("9 comes first at 20, before 7 and 8", 9,
             [](const RowFacts& f) {
                 return f.FirstCopy(9) == 20 && f.FirstCopy(7) > 20 && f.FirstCopy(8) > 20;
             }),
        Fact("15 comes first at 25, before 8-14", 15,
             [](const RowFacts& f) {
                 for (int v = 8; v <= 14; ++v) {
                     // A plain < is enough because a position holds one number: with 15 at 25, no
                     // other number can start there.
                     if (f.FirstCopy(v) < 25) {
                         return false;
                     }
                 }
                 return f.FirstCopy(15) == 25;
             }),
        Fact("18 comes first at 34 and 17 at 35, before 7-16", 18,
             [](const RowFacts& f) {
                 for (int v = 7; v <= 16; ++v) {
                     // The limit is 35 because 18 takes 34 and 17 takes 35. A number from 7 to 16
                     // that passes this loop and the last test starts at 36 or later.
                     if (f.FirstCopy(v) < 35) {
                         return false;
                     }
                 }
                 return f.FirstCopy(18) == 34 && f.FirstCopy(17) == 35;
             }),
        Fact("15 stickers: after 100 numbers 12-15 have 4, 3, 3 and 2 copies", 15,
             [](const RowFacts& f) {
                 // The four counts add up to 12. The other 88 positions must then be the eight
                 // copies of each of 1 to 11, so those numbers are complete by position 100.
                 return f.CopiesIn(12, 1, 100) == 4 && f.CopiesIn(13, 1, 100) == 3 &&
                        f.CopiesIn(14, 1, 100) == 3 && f.CopiesIn(15, 1, 100) == 2;
             }),
        Fact("18 stickers: after 100 numbers 17 has one copy and 18 three", 18,
             [](const RowFacts& f) {
                 return f.CopiesIn(17, 1, 100) == 1 && f.CopiesIn(18, 1, 100) == 3;
             }),
        Fact("8 stickers: at each stretch end only previewed numbers (and 4) are open", 8,
             [](const RowFacts& f) {
                 // The set names numbers that are open although they belong to no later wave. At
                 // the end of stretch 1 that is 4, which an empty set would reject.
                 return OnlyPreviewedOpenAtEnd(f, 1, {4}) && OnlyPreviewedOpenAtEnd(f, 2, {});
             }),
        Fact("15 stickers: at each stretch end only previewed numbers are open", 15,
             [](const RowFacts& f) {
                 // When the stretch is the row's last, no later wave is left, and the empty set
                 // then asks that nothing is open at all.
                 return OnlyPreviewedOpenAtEnd(f, 1, {}) && OnlyPreviewedOpenAtEnd(f, 2, {}) &&
                        OnlyPreviewedOpenAtEnd(f, 3, {});
             }),
        Fact("18 stickers: at each stretch end only previewed numbers are open", 18,
             [](const RowFacts& f) {
                 return OnlyPreviewedOpenAtEnd(f, 1, {}) && OnlyPreviewedOpenAtEnd(f, 2, {}) &&
                        OnlyPreviewedOpenAtEnd(f, 3, {});
             }),
    };
    // PerRow gives each row a value of its own: {8, 11} expects 11 for the 8-sticker row.
    Append(rules, PerRow("stretch 1 has had every first own copy by this position", StretchNo(1),
                         kLastToShow, {{8, 11}, {15, 10}, {18, 15}}));
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{8, 12}, {15, 20}, {18, 21}}));
    // No run in these rows is longer than three, so this count and the next one together account
    // for all their runs of two or more.
    Append(rules, PerRow("runs of three", WholeRow(), kRunsOfThree, {{8, 5}, {15, 1}, {18, 3}}));
    Append(rules,
           PerRow("runs of exactly two", WholeRow(), kRunsOfTwo, {{8, 7}, {15, 14}, {18, 11}}));
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{8, 3}, {15, 3}, {18, 2}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{8, 3}, {15, 6}, {18, 4}}));
    Append(rules,
           PerRow("most numbers open at once", WholeRow(), kMostOpen, {{8, 5}, {15, 9}, {18, 8}}));
    return rules;
}

}  // namespace spawn_orders_test
