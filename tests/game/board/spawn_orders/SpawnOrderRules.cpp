/*
 * Builds lists of named checks on rows of numbers, grouped by sticker count, together with the
 * small measures the checks read. A measure turns a row's facts and a stretch number into one int;
 * Each, Spans and PerRow tie it to rows, a place and expected bounds or values, while Fact holds a
 * yes-or-no test on one row. Except takes listed row and stretch pairs out of a rule, and a second
 * rule often states what holds there instead. The public functions return their lists to the
 * caller and share nothing but these constants and helpers, so they can be called in any order.
 */
#include "tests/game/board/spawn_orders/SpawnOrderRules.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace spawn_orders_test {

namespace {

// ---- Measures ---------------------------------------------------------------------------------

const Value kFirstRepeat = [](const RowFacts& f, int) { return f.FirstRepeat(); };
const Value kDistinctInFirstTen = [](const RowFacts& f, int) { return f.DistinctIn(1, 10); };
const Value kPositionOne = [](const RowFacts& f, int) { return f.At(1); };
const Value kLongestRun = [](const RowFacts& f, int) { return f.LongestRun(); };
const Value kRunsOfTwo = [](const RowFacts& f, int) { return f.RunsOfLength(2); };
const Value kRunsOfThree = [](const RowFacts& f, int) { return f.RunsOfLength(3); };
const Value kRunsOfFour = [](const RowFacts& f, int) { return f.RunsOfLength(4); };
const Value kRunsOfThreeOrMore = [](const RowFacts& f, int) { return f.RunsOfAtLeast(3); };
const Value kEqualNeighbours = [](const RowFacts& f, int) { return f.EqualNeighbourPairs(); };
const Value kWidestOwnGap = [](const RowFacts& f, int) { return f.WidestOwnGap(); };
const Value kWidestCopyGap = [](const RowFacts& f, int) { return f.WidestCopyGap(); };
const Value kMostOpen = [](const RowFacts& f, int) { return f.MostOpen(); };
const Value kMostInTen = [](const RowFacts& f, int) { return f.MostInTen(); };
// The row's first eighth copy.
const Value kFirstCompletionOfRow = [](const RowFacts& f, int) {
    // Starts from the row's length, the last position an eighth copy can have, so the minimum
    // needs no special start value. For 37 stickers the result is 17, where 5 gets its eighth
    // copy.
    int first = f.Length();
    for (int v = 1; v <= f.StickerCount(); ++v) {
        first = std::min(first, f.EighthCopy(v));
    }
    return first;
};

// From here on the stretch number counts. This measure follows own copies, the next one the first
// copies of any kind: a number with early copies may have come long before its own stretch shows
// it, so the two can differ for the same stretch.
const Value kLastToShow = [](const RowFacts& f, int k) { return f.LastToShow(k); };
const Value kLastToCome = [](const RowFacts& f, int k) { return f.LastToCome(k); };
const Value kLastUnpreviewedToShow = [](const RowFacts& f, int k) {
    return f.LastUnpreviewedToShow(k);
};
const Value kFirstCompletion = [](const RowFacts& f, int k) { return f.FirstCompletion(k); };
const Value kCompletedInLastTen = [](const RowFacts& f, int k) { return f.CompletedInLastTen(k); };
const Value kEarliestLastOwnBeforeEnd = [](const RowFacts& f, int k) {
    return f.EarliestLastOwnBeforeEnd(k);
};
const Value kLastOwnInLastTen = [](const RowFacts& f, int k) { return f.LastOwnInLastTen(k); };
const Value kLongestRunIn = [](const RowFacts& f, int k) { return f.LongestRunIn(k); };
const Value kWidestOwnGapIn = [](const RowFacts& f, int k) { return f.WidestOwnGapIn(k); };
// Yes-or-no facts are turned into 1 or 0 so that they fit the same range check as the counts.
// Bounds 1, 1 then demand a yes and 0, 0 a no.
const Value kOpensInValueOrder = [](const RowFacts& f, int k) {
    return f.OpensInValueOrder(k) ? 1 : 0;
};
const Value kStartsWithLowest = [](const RowFacts& f, int k) {
    return f.StartsWithLowest(k) ? 1 : 0;
};
const Value kLastPositionCompletes = [](const RowFacts& f, int k) {
    return f.LastPositionCompletes(k) ? 1 : 0;
};
const Value kLatestPreviewedFirstOwn = [](const RowFacts& f, int k) {
    const std::vector<int> into = f.PreviewedFirstOwns(k);
    // A stretch without previewed numbers gives an empty list, and max_element would then return
    // end(), which must not be read. The 0 used instead is below every position counted from 1, so
    // rules with a lower bound of 0 accept such a stretch.
    return into.empty() ? 0 : *std::max_element(into.begin(), into.end());
};
const Value kEarliestPreviewedFirstOwn = [](const RowFacts& f, int k) {
    const std::vector<int> into = f.PreviewedFirstOwns(k);
    // Here an empty list gives 1, the first position a stretch can have, again to keep end() from
    // being read.
    return into.empty() ? 1 : *std::min_element(into.begin(), into.end());
};
// Own copies at the first two positions of a stretch (2 when both are own).
const Value kOwnAtFirstTwo = [](const RowFacts& f, int k) {
    const int first = f.Stretch(k).first;
    // Each position adds 1 when it holds an own copy, so one early or late copy among the two
    // already brings the sum down to 1 and fails a rule that wants 2. The stretch must have at
    // least two positions.
    return (f.IsOwn(first) ? 1 : 0) + (f.IsOwn(first + 1) ? 1 : 0);
};
const Value kOwnAtLastTwo = [](const RowFacts& f, int k) {
    const int last = f.Stretch(k).last;
    // The same sum taken from the other end, over the last position and the one before it.
    return (f.IsOwn(last) ? 1 : 0) + (f.IsOwn(last - 1) ? 1 : 0);
};
const Value kOwnAtLast = [](const RowFacts& f, int k) {
    return f.IsOwn(f.Stretch(k).last) ? 1 : 0;
};
// Positions from the end of the stretch of the earliest eighth copy that a wave number gets
// inside its own stretch.
const Value kCompletionsWithinLast = [](const RowFacts& f, int k) {
    // Stays 0 when no number of the wave finishes inside its own stretch; the rules that use this
    // measure start at 0 and accept that.
    int widest = 0;
    for (int v : f.WaveNumbers(k)) {
        const int eighth = f.EighthCopy(v);
        // A number that finishes through a late copy in the next stretch is skipped; its distance
        // would come out as zero or negative and say nothing about this stretch.
        if (eighth <= f.Stretch(k).last) {
            // Counts from the end with the last position as 1. In a stretch that ends at 40, an
            // eighth copy at 26 gives 40 - 26 + 1 = 15. The largest distance belongs to the
            // earliest completion, so an upper bound on it holds for the whole wave.
            widest = std::max(widest, f.Stretch(k).last - eighth + 1);
        }
    }
    return widest;
};
// The rule on joined stretches wants at most one number here. With two or more, the grid's last
// stretch would have a wave to itself and would not be joined to the one before.
const Value kHomesInGridLastStretch = [](const RowFacts& f, int) {
    return static_cast<int>(f.HomesInGridLastStretch().size());
};

std::vector<int> FinalStretchJoined() {
    // Row length alone does not give this list. With eight copies per number, 21 stickers leave 28
    // positions after the cut at 140 and are listed, while 26 stickers leave 18 after the cut at
    // 190 and are not. The numbers that have their home in the remainder decide it, so a change to
    // one of these rows may change the list.
    return {12, 19, 20, 21, 24, 25, 31, 32, 37, 38, 43};
}

void Append(std::vector<Rule>& rules, std::vector<Rule> more) {
    // more is taken by value, so its rules can be moved out instead of copied; a temporary such as
    // the result of PerRow is not copied at all. The new rules go behind the present ones in their
    // own order.
    rules.insert(rules.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

bool Holds(const RowFacts& f, int first, int last, const std::vector<int>& values) {
    // Both ends are included and the list is read from index 0, so values must have at least last
    // - first + 1 entries: 91 to 98 needs eight. A longer list would have its tail ignored, and a
    // first above last gives true without reading anything.
    for (int p = first; p <= last; ++p) {
        if (f.At(p) != values[p - first]) {
            return false;
        }
    }
    return true;
}

bool HasRun(const RowFacts& f, int start, int length) {
    for (const auto& run : f.Runs()) {
        // Looks for the run that begins exactly at start and then compares its length for
        // equality. A run of six that begins at 99 does not pass as a run of five, and a start in
        // the middle of a run is not found at all. The number in the run is not looked at, so
        // callers that care about it add a test with At.
        if (run.first == start) {
            return run.second == length;
        }
    }
    return false;
}

// Numbers open at the end of stretch k are exactly the later-wave numbers with early copies so
// far, plus the listed extra ones.
bool OnlyPreviewedOpenAtEnd(const RowFacts& f, int k, std::set<int> extra) {
    // extra is this function's own copy, so it can be moved and then filled with the previewed
    // numbers.
    std::set<int> expected = std::move(extra);
    // Starts at position 1, not at the start of stretch k, because a number previewed in an
    // earlier stretch may still be open here.
    for (int p = 1; p <= f.Stretch(k).last; ++p) {
        // Strictly later waves count. A number of wave k or before that is still open must be
        // named in extra, or the comparison at the end fails.
        if (f.WaveOf(f.At(p)) > k) {
            expected.insert(f.At(p));
        }
    }
    // Comparing sets works in both directions: an unexpected open number fails, and so does a
    // previewed number that is no longer open. At the last stretch there is no later wave, so an
    // empty extra means that nothing may be open.
    return f.OpenAfter(f.Stretch(k).last) == expected;
}

}  // namespace

// ---- All rows, the regular rows, and the rows for 10 to 14 ---------------------------------

std::vector<Rule> WaveSchemeRules() {
    // Three limits are set for all rows and set again, partly tighter, for the regular ones. A
    // change to an irregular row can therefore break the first group while the second stays as it
    // is.
    const std::vector<int> all = RowsBetween(7, 45);
    const std::vector<int> regular = RegularRows();
    // An exempted pair and the rule that replaces it belong together. Row 37 is taken out of
    // stretch 1 because its first completion is at 17, below the bound of 24, and comes back with
    // the range 17-40; row 14 is taken out as {14, 0}, where 0 stands for the whole row, and comes
    // back with a longest run of exactly six. INT32_MIN leaves a rule open below, since a wave
    // number with early copies may have come before its stretch begins.
    std::vector<Rule> rules = {
        Each("the first repeated number comes at position 2 to 5", all, WholeRow(), kFirstRepeat, 2,
             5),
        Each("positions 1-10 hold 3 to 6 distinct numbers", all, WholeRow(), kDistinctInFirstTen, 3,
             6),
        Each("no number occurs more than six times in a row", all, WholeRow(), kLongestRun, 1, 6),

        Each(
            "no number above 5 comes before position 41", regular, WholeRow(),
            [](const RowFacts& f, int) {
                // Reads the first 40 entries, so the row must be at least that long; from 7
                // stickers with 56 entries on, it is. The bounds 5, 5 ask for more than the title
                // says: the largest of those entries has to be 5, not something lower.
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
                 // Together with the run of 12 at 99-103 in the next fact, this fixes 13 of the 14
                 // positions after 90 in a row of 104; position 104 alone is left open.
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
    // These three rows share the stretch rules. The 8-sticker row is missing from the rule on
    // stretch 3, and rows 7 and 9 appear just in the facts and in the rule on positions 1-40.
    const std::vector<int> laidOut = {8, 15, 18};
    // Mixes range rules on the three rows with facts on single rows. Some facts overlap on purpose
    // of coverage: the start of 7 at 21 is stated twice for the 7-sticker row, and the start of 8
    // at 34 twice for the 8-sticker row, so a change to such a value has to be made in both
    // places.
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
                 // Twelve values against the first six and the last six positions of a row of 7 *
                 // 8 = 56.
                 return Holds(f, 1, 6, {6, 3, 1, 1, 1, 1}) && Holds(f, 51, 56, {7, 7, 6, 7, 7, 7});
             }),
        Fact("7 stickers: wave 1 starts 6, 3, 1, 5, 4, 2 at 1, 2, 3, 7, 9, 12", 7,
             [](const RowFacts& f) {
                 // The first three starts follow from the opening values tested above; the starts
                 // at 7, 9 and 12 add what the opening does not show.
                 return f.FirstCopy(6) == 1 && f.FirstCopy(3) == 2 && f.FirstCopy(1) == 3 &&
                        f.FirstCopy(5) == 7 && f.FirstCopy(4) == 9 && f.FirstCopy(2) == 12;
             }),
        Fact("7 stickers: 1 is complete after 19 numbers; 7 first comes at 21", 7,
             [](const RowFacts& f) { return f.EighthCopy(1) == 19 && f.FirstCopy(7) == 21; }),
        Fact("8 stickers: after 30 numbers 1-3 are complete, 4 has five copies, 5 one, nothing "
             "above 5",
             8,
             [](const RowFacts& f) {
                 // For 1 to 3 the test is that the eighth copy has come by 30, which gives 3 * 8 =
                 // 24 copies. Five of 4 and one of 5 bring the total to 30, so there is no room
                 // for anything else.
                 return f.EighthCopy(1) <= 30 && f.EighthCopy(2) <= 30 && f.EighthCopy(3) <= 30 &&
                        f.CopiesIn(4, 1, 30) == 5 && f.CopiesIn(5, 1, 30) == 1 &&
                        f.CopiesIn(6, 1, 30) + f.CopiesIn(7, 1, 30) + f.CopiesIn(8, 1, 30) == 0;
             }),
        Fact("8 stickers: 8 first comes at 34, 7 only at 43", 8,
             [](const RowFacts& f) { return f.FirstCopy(8) == 34 && f.FirstCopy(7) == 43; }),
        Fact("9 stickers: begins 1, 2, 1, 1, 2, 1, 1, 2; 3, 4, 5 start at 9, 11, 18", 9,
             [](const RowFacts& f) {
                 // 3 starts at 9, directly after the eight listed values, which hold 1 and 2
                 // alone.
                 return Holds(f, 1, 8, {1, 2, 1, 1, 2, 1, 1, 2}) && f.FirstCopy(3) == 9 &&
                        f.FirstCopy(4) == 11 && f.FirstCopy(5) == 18;
             }),
        Fact("9 stickers: after 25 numbers 9 has three copies, 7 and 8 none; 9 not again before "
             "58",
             9,
             [](const RowFacts& f) {
                 // The two ranges 1-25 and 26-57 meet without a gap, so no copy of 9 can slip in
                 // between them before the one at 58.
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
                 // 16 and above do not occur in this row, so 8 to 14 are all the numbers between
                 // the first seven and 15.
                 for (int v = 8; v <= 14; ++v) {
                     if (f.FirstCopy(v) < 25) {
                         return false;
                     }
                 }
                 return f.FirstCopy(15) == 25;
             }),
        Fact("18 comes first at 34 and 17 at 35, before 7-16", 18,
             [](const RowFacts& f) {
                 // Starts at 7 and stops at 16, leaving 17 and 18 to the exact tests after the
                 // loop. A number that started at 34 would be caught by the loop, one at 35 by the
                 // test on 17.
                 for (int v = 7; v <= 16; ++v) {
                     if (f.FirstCopy(v) < 35) {
                         return false;
                     }
                 }
                 return f.FirstCopy(18) == 34 && f.FirstCopy(17) == 35;
             }),
        Fact("15 stickers: after 100 numbers 12-15 have 4, 3, 3 and 2 copies", 15,
             [](const RowFacts& f) {
                 // 4 + 3 + 3 + 2 = 12 copies are out and 32 - 12 = 20 are still to come, which is
                 // what the last 20 of the 120 positions hold.
                 return f.CopiesIn(12, 1, 100) == 4 && f.CopiesIn(13, 1, 100) == 3 &&
                        f.CopiesIn(14, 1, 100) == 3 && f.CopiesIn(15, 1, 100) == 2;
             }),
        Fact("18 stickers: after 100 numbers 17 has one copy and 18 three", 18,
             [](const RowFacts& f) {
                 // Taken at position 100 of 144. 17 has had a single copy by then although it
                 // started one position after 18.
                 return f.CopiesIn(17, 1, 100) == 1 && f.CopiesIn(18, 1, 100) == 3;
             }),
        Fact("8 stickers: at each stretch end only previewed numbers (and 4) are open", 8,
             [](const RowFacts& f) {
                 // 4 is allowed to stay open at the end of stretch 1 but not at the end of stretch
                 // 2, where the set is empty.
                 return OnlyPreviewedOpenAtEnd(f, 1, {4}) && OnlyPreviewedOpenAtEnd(f, 2, {});
             }),
        Fact("15 stickers: at each stretch end only previewed numbers are open", 15,
             [](const RowFacts& f) {
                 // All three calls must hold; && stops at the first that does not, so a failure
                 // alone does not tell which stretch it was.
                 return OnlyPreviewedOpenAtEnd(f, 1, {}) && OnlyPreviewedOpenAtEnd(f, 2, {}) &&
                        OnlyPreviewedOpenAtEnd(f, 3, {});
             }),
        Fact("18 stickers: at each stretch end only previewed numbers are open", 18,
             [](const RowFacts& f) {
                 return OnlyPreviewedOpenAtEnd(f, 1, {}) && OnlyPreviewedOpenAtEnd(f, 2, {}) &&
                        OnlyPreviewedOpenAtEnd(f, 3, {});
             }),
    };
    // From here on each row has its own expected value, given as {row, value}. These rules replace
    // a common range where the rows lie too far apart for one range to say much: 11, 10 and 15
    // here.
    Append(rules, PerRow("stretch 1 has had every first own copy by this position", StretchNo(1),
                         kLastToShow, {{8, 11}, {15, 10}, {18, 15}}));
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{8, 12}, {15, 20}, {18, 21}}));
    // Counts runs of exactly three. As the longest run in these rows is three, this is also the
    // number of runs of three or more.
    Append(rules, PerRow("runs of three", WholeRow(), kRunsOfThree, {{8, 5}, {15, 1}, {18, 3}}));
    Append(rules,
           PerRow("runs of exactly two", WholeRow(), kRunsOfTwo, {{8, 7}, {15, 14}, {18, 11}}));
    // 2 is the lowest value possible, since position 1 has nothing before it to repeat; the
    // 18-sticker row reaches it with two equal numbers at the start.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{8, 3}, {15, 3}, {18, 2}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{8, 3}, {15, 6}, {18, 4}}));
    Append(rules,
           PerRow("most numbers open at once", WholeRow(), kMostOpen, {{8, 5}, {15, 9}, {18, 8}}));
    return rules;
}

// ---- 16, 17, 19 and 20 stickers --------------------------------------------------------------

std::vector<Rule> RulesFor16To20() {
    // 18 is left out because it is one of the irregular rows and has its rules above.
    const std::vector<int> rows = {16, 17, 19, 20};
    // Row 20 stands apart in its final stretch: the last number starts at the 26th position there,
    // against the 8th to 13th in the other three, so it has a rule of its own with equal bounds.
    // The pair {19, 2} exempts the end of stretch 2 in row 19. The two rules on open numbers look
    // at the cuts after 40 and 90: nothing is carried over the first, exactly two numbers over the
    // second.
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
                 for (int v = 12; v <= 16; ++v) {
                     // Testing the lower end is enough. The row has 128 positions, and five
                     // different numbers need five different positions for their eighth copies, so
                     // from 124 on they fill 124 to 128 exactly.
                     if (f.EighthCopy(v) < 124) {
                         return false;
                     }
                 }
                 return true;
             }),
        Fact("19 stickers: the first number of the final stretch to finish is 14, at 129", 19,
             [](const RowFacts& f) {
                 // The first test uses a position in the row, the second one counted from the
                 // start of the stretch. Stretch 3 begins at 91, so 129 is its 39th position,
                 // written as 129 - 90 to keep the link visible.
                 return f.EighthCopy(14) == 129 && f.FirstCompletion(3) == 129 - 90;
             }),
        Fact("19 stickers: positions 141-152 are the home of no number", 19,
             [](const RowFacts& f) { return f.HomesInGridLastStretch().empty(); }),
        Fact("20 stickers: 20 comes at 87 and not again before 116", 20,
             [](const RowFacts& f) {
                 // The empty range 88-115 together with the two single positions makes 87 and 116
                 // neighbouring copies of 20.
                 return f.At(87) == 20 && f.CopiesIn(20, 88, 115) == 0 && f.At(116) == 20;
             }),
        Fact("20 stickers: four copies of 20 in positions 151-160", 20,
             [](const RowFacts& f) { return f.CopiesIn(20, 151, 160) == 4; }),
        Fact("20 stickers: the first number of the final stretch to finish is 17, at 132", 20,
             [](const RowFacts& f) {
                 // As for 19 stickers, but at the 42nd position: 132 - 90 = 42. If the eighth copy
                 // of 17 moves, both numbers here change.
                 return f.EighthCopy(17) == 132 && f.FirstCompletion(3) == 132 - 90;
             }),
        Fact("20 stickers: positions 141-160 are the home of 20 alone", 20,
             [](const RowFacts& f) { return f.HomesInGridLastStretch() == std::set<int>{20}; }),
    };
    // Rows 19 and 20 have joined final stretches, which end at 152 and 160. Their values of 23 and
    // 28 lie far from the 4 and 7 of the other two rows, so one range for all four would be loose.
    Append(rules, PerRow("final stretch: earliest last own copy before the end", FinalStretch(),
                         kEarliestLastOwnBeforeEnd, {{16, 4}, {17, 7}, {19, 23}, {20, 28}}));
    // These values fit the limits per stretch given above, with 29 in row 19 as the largest one
    // allowed.
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{16, 16}, {17, 22}, {19, 29}, {20, 26}}));
    // A 0 is a real expectation here: rows 16 and 17 must have no run of four. With the general
    // limit of four this means that their longest runs are at most three.
    Append(rules,
           PerRow("runs of four", WholeRow(), kRunsOfFour, {{16, 0}, {17, 0}, {19, 1}, {20, 1}}));
    // Includes the runs of four counted just before. In row 19 one of the four is a run of four,
    // so three of them are exactly three long.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{16, 5}, {17, 2}, {19, 4}, {20, 4}}));
    Append(rules, PerRow("runs of exactly two", WholeRow(), kRunsOfTwo,
                         {{16, 15}, {17, 22}, {19, 17}, {20, 23}}));
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{16, 2}, {17, 3}, {19, 3}, {20, 4}}));
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{16, 6}, {17, 6}, {19, 8}, {20, 9}}));
    Append(rules,
           PerRow("16 stickers: runs of three, none longer", WholeRow(), kLongestRun, {{16, 3}}));
    return rules;
}

// ---- 21 to 25 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor21To25() {
    // Row 21 has three stretches, as its last one is joined and runs from 91 to 168. Rows 22 to 25
    // have a stretch 3 that is not the last.
    const std::vector<int> rows = RowsBetween(21, 25);
    // Rules on stretch 3 therefore use rows 22 to 25, and row 21 has separate rules for its last
    // stretch, where the first completion comes as late as the 54th of 78 positions. Row 22 is
    // exempt from the limit of six in stretch 3 because of 12, which the next fact places at 109.
    // Where two bounds are equal the value is fixed; the open tops such as 100 and 1000 are set
    // higher than the measures can get.
    std::vector<Rule> rules = {
        Except(Each("a previewed number is shown within the first six positions of its stretch",
                    rows, StretchesFrom(2), kLatestPreviewedFirstOwn, 0, 6),
               {{22, 3}}),
        Fact("22 stickers: 12 is shown only at 109, the last number of wave 3 there", 22,
             [](const RowFacts& f) {
                 // 109 is the 19th position of a stretch that starts at 91. back() reads the last
                 // number in the showing order, so the order must not be empty.
                 return f.FirstOwn(12) == 109 && f.ShowingOrder(3).back() == 12;
             }),
        Each(
            "stretch 2: the first early copy comes before any completion of wave 2, with seven "
            "numbers open",
            rows, WholeRow(),
            [](const RowFacts& f, int) {
                int firstEarly = 0;
                // Stops at the first position of stretch 2 that holds a number from a wave after
                // the second. firstEarly doubles as the stop signal, which works because 0 is not
                // a position.
                for (int p = 41; p <= 90 && firstEarly == 0; ++p) {
                    firstEarly = f.WaveOf(f.At(p)) > 2 ? p : 0;
                }
                for (int v : f.WaveNumbers(2)) {
                    // Any number of wave 2 that is already complete before the early copy makes
                    // the measure 0 and fails the rule.
                    if (f.EighthCopy(v) < firstEarly) {
                        return 0;
                    }
                }
                // Counted after the early copy has been placed. Its number has just started and is
                // therefore one of the seven.
                return static_cast<int>(f.OpenAfter(firstEarly).size()) == 7 ? 1 : 0;
            },
            1, 1),
        Each(
            "a number with late copies is among the first three shown in its stretch", rows,
            WholeRow(),
            [](const RowFacts& f, int) {
                // Starts at stretch 2, since a late copy belongs to an earlier wave and stretch 1
                // has none before it. A stretch without late copies adds nothing, and a row
                // without any gives 1.
                for (int k = 2; k <= f.StretchCount(); ++k) {
                    for (const PlacedCopy& late : f.Stretch(k).late) {
                        // Takes the order of the number's own wave, which is an earlier one than
                        // k, not the order of the stretch in which the late copy lies.
                        const std::vector<int> order = f.ShowingOrder(f.WaveOf(late.number));
                        const auto at = std::find(order.begin(), order.end(), late.number);
                        // The difference is an index from 0, so 0, 1 and 2 are the first three
                        // places. If the number were not found, the index would be the size of the
                        // list, which fails for a wave of three or more.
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
                // Larger than any position in these rows, the longest of which has 200, and equal
                // to the upper bound of the rule.
                int earliest = 1000;
                for (int v = 1; v <= f.StickerCount(); ++v) {
                    // Measures each eighth copy from the start of the number's own stretch. If the
                    // last copy is a late one, the result runs past the end of that stretch, which
                    // does no harm when looking for the minimum.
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
                    // True when the entry at p is the last of its number's eight copies. A number
                    // has one eighth copy, so the four positions stand for four different numbers.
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
                    // The largest wave is looked for over all stretches, not just the one where
                    // the most numbers are open.
                    largest = std::max(largest, static_cast<int>(f.WaveNumbers(k).size()));
                }
                // The measure is the room left, so a negative value means that more numbers were
                // open than the largest wave has. Row 21 has ten open at its peak and passes just
                // when one of its waves has ten numbers or more.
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
                 // All three positions lie after the cut at 140, in the order 16, 18, 17 and not
                 // in that of the values.
                 return f.EighthCopy(16) == 146 && f.EighthCopy(18) == 147 &&
                        f.EighthCopy(17) == 148;
             }),
        Fact("25 stickers: 139 and 140 hold 22 after every number of wave 3 is completed", 25,
             [](const RowFacts& f) {
                 for (int v = 12; v <= 17; ++v) {
                     // 138 is the last position before the two copies of 22, so the loop shows
                     // that wave 3 is finished by then and the positions left in stretch 3 are
                     // free for an early number.
                     if (f.EighthCopy(v) > 138) {
                         return false;
                     }
                 }
                 return f.At(139) == 22 && f.At(140) == 22;
             }),
    };
    // The counts that follow are read together with this one: rows 21, 22 and 25 have no run above
    // three, so for them runs of three or more are runs of exactly three.
    Append(rules, PerRow("longest run", WholeRow(), kLongestRun,
                         {{21, 3}, {22, 3}, {23, 4}, {24, 4}, {25, 3}}));
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{21, 1}, {22, 4}, {23, 8}, {24, 8}, {25, 6}}));
    Append(rules, PerRow("pairs of equal neighbours", WholeRow(), kEqualNeighbours,
                         {{21, 23}, {22, 23}, {23, 43}, {24, 41}, {25, 27}}));
    // The largest value, 35 in row 25, is also the limit in the general rule on copy gaps above,
    // so raising it means changing both.
    Append(rules, PerRow("widest gap between consecutive copies of one number", WholeRow(),
                         kWidestCopyGap, {{21, 32}, {22, 31}, {23, 30}, {24, 24}, {25, 35}}));
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{21, 3}, {22, 4}, {23, 5}, {24, 3}, {25, 3}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{21, 5}, {22, 5}, {23, 5}, {24, 4}, {25, 5}}));
    // Row 21 stands out with ten, while the others stay at seven or eight. Its joined last stretch
    // has a larger wave, and the rule on the largest wave above has to leave room for these
    // values.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{21, 10}, {22, 7}, {23, 7}, {24, 7}, {25, 8}}));
    return rules;
}

// ---- 26 to 29 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor26To29() {
    // With 208 to 232 positions these rows have five stretches each, so stretches 1 to 4 can share
    // rules and the final one has its own.
    const std::vector<int> rows = RowsBetween(26, 29);
    // A previewed number gets its first own copy anywhere from the 1st to the 32nd position of
    // its stretch: both ends occur over the four rows.
    auto previewedFirstOwns = [](const RowFacts& f) {
        std::vector<int> into;
        for (int k = 2; k <= f.StretchCount(); ++k) {
            for (int position : f.PreviewedFirstOwns(k)) {
                into.push_back(position);
            }
        }
        return into;
    };
    // Built ahead of the list because a flag has to be set on it. The measure holds its own copy
    // of the helper lambda, so the rule stays usable after this function has returned.
    Rule latestPreviewed = Each(
        "a previewed number gets its first own copy by the 32nd position", rows, WholeRow(),
        [previewedFirstOwns](const RowFacts& f, int) {
            const std::vector<int> into = previewedFirstOwns(f);
            // Needs at least one previewed number in the row; with an empty list there would be no
            // element to read.
            return *std::max_element(into.begin(), into.end());
        },
        1, 32);
    // Marks just the upper bound as one the rows reach. The highest value of a row has no reason
    // to come down to 1, so the lower bound is not marked.
    latestPreviewed.reachesHigh = true;
    // The mirror image of the rule above, with the same bounds but the lowest position of each
    // row, for which reaching 1 is the point.
    Rule earliestPreviewed = Each(
        "a previewed number gets its first own copy from the 1st position on", rows, WholeRow(),
        [previewedFirstOwns](const RowFacts& f, int) {
            const std::vector<int> into = previewedFirstOwns(f);
            return *std::min_element(into.begin(), into.end());
        },
        1, 32);
    // Both flags must be set before the list below is built, since the list takes copies and later
    // changes would not reach them.
    earliestPreviewed.reachesLow = true;
    // Row 28 has the only run longer than three. It is exempted as {28, 0} and then held by two
    // rules: one run of length four, and a longest run of four, which together rule out a second
    // such run and anything longer. The final stretch is missing from the rule on completions in
    // the last ten positions, because three of the rows have just three there.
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
                 // 1000 lies above the 224 positions of the row and 0 below them, so the first
                 // number of the wave replaces both.
                 int firstFinish = 1000;
                 int lastStart = 0;
                 for (int v : f.WaveNumbers(2)) {
                     firstFinish = std::min(firstFinish, f.EighthCopy(v));
                     // FirstCopy counts early copies as well, so a number previewed in stretch 1
                     // would count as started there.
                     lastStart = std::max(lastStart, f.FirstCopy(v));
                 }
                 // True when some number of the wave has all eight copies before another has its
                 // first. The two extremes are enough; the pair itself need not be found.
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
    // The three rows with 3 would fail the range of four to six that holds for stretches 1 to 4,
    // hence the exact values.
    Append(rules, PerRow("final stretch: completions in the last ten positions", FinalStretch(),
                         kCompletedInLastTen, {{26, 3}, {27, 3}, {28, 3}, {29, 6}}));
    // Row 26 has the 28 that the rule on own copies above sets as its limit.
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{26, 28}, {27, 24}, {28, 22}, {29, 25}}));
    // Row 28 reaches the limit of ten given above; the others stay two or more below it.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{26, 8}, {27, 7}, {28, 10}, {29, 8}}));
    return rules;
}

// ---- 30 to 33 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor30To33() {
    // Row 32 needs most of the exemptions below. It has 256 positions, and the 16 after 240 are
    // joined to the stretch before, so its stretch 5 runs from 191 to 256 and is 66 long instead
    // of 50. That leaves room for wider gaps and for earlier completions as seen from the end.
    const std::vector<int> rows = RowsBetween(30, 33);
    // In stretch 2 of row 32, 12 first comes at 82, the 42nd position, which breaks the limit of
    // 23; a fact then fixes that position and the five copies crowded into 82-90. The exempted
    // stretches of rows 30, 32 and 33 come back in rules of their own further down, with the wider
    // bound or the opposite answer. A completion within the last 15 positions of stretch 1, which
    // ends at 40, means at 26 or later.
    std::vector<Rule> rules = {
        Except(Each("every number of a wave is dispensed by the 23rd position of its stretch", rows,
                    EveryStretch(), kLastToCome, INT32_MIN, 23),
               {{32, 2}}),
        Each("stretch 1: all five numbers are dispensed by position 16", rows, StretchNo(1),
             kLastToCome, INT32_MIN, 16),
        Fact(
            "32 stickers: 12 first comes at the end of stretch 2, at 82; its five copies there "
            "lie in 82-90",
            32,
            [](const RowFacts& f) { return f.FirstCopy(12) == 82 && f.CopiesIn(12, 82, 90) == 5; }),
        Except(Each("a previewed number gets its first own copy within 27 positions", rows,
                    StretchesFrom(2), kLatestPreviewedFirstOwn, 0, 27),
               {{32, 5}}),
        Each("32 stickers: 32 gets its first own copy by the 44th position of stretch 5", {32},
             StretchNo(5), kLatestPreviewedFirstOwn, 0, 44),
        Each("stretch 1: completions within its last 15 positions", rows, StretchNo(1),
             kCompletionsWithinLast, 0, 15),
        Except(Each("completions within the stretch's last 19 positions", rows, StretchesFrom(2),
                    kCompletionsWithinLast, 0, 19),
               {{32, 5}}),
        Each("32 stickers: the final wave finishes over the last 32 positions", {32}, StretchNo(5),
             kCompletionsWithinLast, 0, 32),
        Spans("the last ten positions of a stretch complete three to seven numbers", rows,
              EveryStretch(), kCompletedInLastTen, 3, 7),
        Except(Each("a stretch's first own copy is not the lowest number of its wave", rows,
                    EveryStretch(), kStartsWithLowest, 0, 0),
               {{30, 4}, {32, 3}}),
        Each("30 stickers stretch 4 and 32 stickers stretch 3 open with their lowest number", {30},
             StretchNo(4), kStartsWithLowest, 1, 1),
        Each("32 stickers: stretch 3 opens with 13", {32}, StretchNo(3), kStartsWithLowest, 1, 1),
        Each("the numbers of a wave open in mixed order", rows, EveryStretch(), kOpensInValueOrder,
             0, 0),
        Except(Each("consecutive own copies at most 31 apart", rows, EveryStretch(),
                    kWidestOwnGapIn, 0, 31),
               {{32, 5}}),
        Each("32 stickers: at most 42 apart in the final stretch", {32}, StretchNo(5),
             kWidestOwnGapIn, 0, 42),
        Except(Each("a run is at most three long", rows, EveryStretch(), kLongestRunIn, 1, 3),
               {{32, 3}, {33, 1}, {33, 6}}),
        Each("32 stickers: up to four in stretch 3", {32}, StretchNo(3), kLongestRunIn, 1, 4),
        Each("33 stickers: up to four in stretch 1", {33}, StretchNo(1), kLongestRunIn, 1, 4),
        Each("33 stickers: up to five in stretch 6", {33}, StretchNo(6), kLongestRunIn, 1, 5),
        Spans("18 to 30 runs of exactly two", rows, WholeRow(), kRunsOfTwo, 18, 30),
        Spans("3 to 8 runs of exactly three", rows, WholeRow(), kRunsOfThree, 3, 8),
        Spans("the first repeated number comes at position 2 or 3", rows, WholeRow(), kFirstRepeat,
              2, 3),
        Spans("positions 1-10 hold four or five different numbers", rows, WholeRow(),
              kDistinctInFirstTen, 4, 5),
        Each("at most 8 numbers open (30, 31)", {30, 31}, WholeRow(), kMostOpen, 0, 8),
        Each("at most 9 numbers open (32)", {32}, WholeRow(), kMostOpen, 0, 9),
        Each("at most 10 numbers open (33)", {33}, WholeRow(), kMostOpen, 0, 10),
    };
    return rules;
}

// ---- 34 to 37 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor34To37() {
    // All four rows have six stretches: in row 37 the six positions after 290 are joined to
    // stretch 6. StretchNo(6) is therefore the final stretch in each of them.
    const std::vector<int> rows = RowsBetween(34, 37);
    // Three measures are given first as a common range and then stretch by stretch. The common
    // range is the envelope of the others: for the last number to show, the ranges 9-18, 12-24,
    // 10-18, 10-23 and 10-24 lie within 9-24. If a row changes, adjust the single stretch first
    // and the envelope when an end has moved. Stretch 1 is kept out of two of them, as its
    // completions begin at 17 and it is measured by first copies of any kind.
    std::vector<Rule> rules = {
        Each("stretches 2-6: the last wave number to get an own copy gets it 9 to 24 positions "
             "in",
             rows, StretchesFrom(2), kLastToShow, 9, 24),
        Spans("stretch 1: the last of 1-5 comes at 7 to 23", rows, StretchNo(1), kLastToCome, 7,
              23),
        Spans("stretch 2: last to get a copy", rows, StretchNo(2), kLastToShow, 9, 18),
        Spans("stretch 3: last to get a copy", rows, StretchNo(3), kLastToShow, 12, 24),
        Spans("stretch 4: last to get a copy", rows, StretchNo(4), kLastToShow, 10, 18),
        Spans("stretch 5: last to get a copy", rows, StretchNo(5), kLastToShow, 10, 23),
        Spans("stretch 6: last to get a copy", rows, StretchNo(6), kLastToShow, 10, 24),
        Each("stretches 2-6: the first completion stands 22 to 43 positions in", rows,
             StretchesFrom(2), kFirstCompletion, 22, 43),
        Spans("stretch 1: first completion", rows, StretchNo(1), kFirstCompletion, 17, 31),
        Spans("stretch 2: first completion", rows, StretchNo(2), kFirstCompletion, 22, 43),
        Spans("stretch 3: first completion", rows, StretchNo(3), kFirstCompletion, 27, 39),
        Spans("stretch 4: first completion", rows, StretchNo(4), kFirstCompletion, 27, 41),
        Spans("stretch 5: first completion", rows, StretchNo(5), kFirstCompletion, 33, 41),
        Spans("stretch 6: first completion", rows, StretchNo(6), kFirstCompletion, 22, 36),
        Each("3 to 6 completions in the last ten positions of every stretch", rows, EveryStretch(),
             kCompletedInLastTen, 3, 6),
        Spans("stretch 1: completed in the last ten", rows, StretchNo(1), kCompletedInLastTen, 3,
              5),
        Spans("stretch 2: completed in the last ten", rows, StretchNo(2), kCompletedInLastTen, 3,
              6),
        Spans("stretch 3: completed in the last ten", rows, StretchNo(3), kCompletedInLastTen, 4,
              5),
        Spans("stretch 4: completed in the last ten", rows, StretchNo(4), kCompletedInLastTen, 4,
              6),
        Spans("stretch 5: completed in the last ten", rows, StretchNo(5), kCompletedInLastTen, 4,
              6),
        Spans("stretch 6: completed in the last ten", rows, StretchNo(6), kCompletedInLastTen, 4,
              5),
        Each("no number comes more than four times in a row", rows, WholeRow(), kLongestRun, 1, 4),
        Each("6 to 11 runs of three or more", rows, WholeRow(), kRunsOfThreeOrMore, 6, 11),
        Each("own copies at most 28 apart", rows, WholeRow(), kWidestOwnGap, 0, 28),
        Each("at most 10 numbers open", rows, WholeRow(), kMostOpen, 0, 10),

        Fact("34 stickers: 34's own copies are 264 and 268", 34,
             [](const RowFacts& f) {
                 // The comparison is with the whole list, so 34 has exactly two own copies. It is
                 // the highest number, with no later stretch for late copies, and the other six of
                 // its eight copies are therefore early ones.
                 return f.OwnPositionsOf(34) == std::vector<int>{264, 268};
             }),
        Fact("35 stickers: 35 comes first at 244", 35,
             [](const RowFacts& f) { return f.FirstCopy(35) == 244; }),
        Fact("36 stickers: positions 212-219 hold seven copies of 33-36 and one of 28 (215)", 36,
             [](const RowFacts& f) { return f.At(215) == 28; }),
        Fact("37 stickers: stretch 1 completes 5 at 17 and brings 1 and 2 first at 19 and 23", 37,
             [](const RowFacts& f) {
                 // 5 is finished before 1 and 2 have even started. The same values return below as
                 // 17 for the first completion and 23 for the last of 1-5, and this row also gives
                 // stretch 1 the outer ends of both ranges above.
                 return f.EighthCopy(5) == 17 && f.FirstCopy(1) == 19 && f.FirstCopy(2) == 23;
             }),
    };
    // All values lie in 1 to 5, the numbers of stretch 1.
    Append(rules, PerRow("position 1 holds", WholeRow(), kPositionOne,
                         {{34, 4}, {35, 4}, {36, 4}, {37, 5}}));
    // Row 35 reaches 5, so its first four positions hold four different numbers; in the other rows
    // a number returns at position 3.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{34, 3}, {35, 5}, {36, 3}, {37, 3}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{34, 4}, {35, 5}, {36, 5}, {37, 3}}));
    // The lowest and highest values, 7 and 23, are the two ends of the range given for stretch 1
    // above.
    Append(rules, PerRow("first copy of the last of 1-5 at", StretchNo(1), kLastToCome,
                         {{34, 12}, {35, 7}, {36, 10}, {37, 23}}));
    // Taken over the whole row but won by stretch 1 in each case: 17 and 31 are also the ends of
    // its range of first completions.
    Append(rules, PerRow("first number completed at", WholeRow(), kFirstCompletionOfRow,
                         {{34, 30}, {35, 25}, {36, 31}, {37, 17}}));
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{34, 4}, {35, 4}, {36, 3}, {37, 3}}));
    // 6 and 11 are the ends of the general rule on such runs, so a change to row 34 or row 37
    // touches both rules.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{34, 11}, {35, 10}, {36, 8}, {37, 6}}));
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{34, 26}, {35, 24}, {36, 28}, {37, 26}}));
    // Rows 36 and 37 stand at the limit of ten from the general rule.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{34, 8}, {35, 8}, {36, 10}, {37, 10}}));
    return rules;
}

// ---- 38 to 41 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor38To41() {
    // Row 38 has 304 positions, and the 14 after 290 are joined to stretch 6, which makes six
    // stretches. Rows 39 to 41 leave 22 or more there and have seven.
    const std::vector<int> rows = RowsBetween(38, 41);
    // Used where a rule speaks of stretch 6 as a stretch of fifty or of a final stretch that is
    // not joined, both of which leave row 38 out.
    const std::vector<int> seven = {39, 40, 41};
    // 24 in row 38 explains the exemption {38, 4}: it first comes at 172, and 172 - 140 = 32 is
    // past the limit of 20. The runs of five in row 40 are counted twice, once in the final
    // stretch and once in the whole row; both give two, so there is none anywhere else.
    std::vector<Rule> rules = {
        Each("after stretch 1 the last wave number to get a copy gets it 6 to 36 positions in",
             rows, StretchesFrom(2), kLastToShow, 6, 36),
        Except(Each("every number of a wave has come by the 20th position of its stretch", rows,
                    StretchesFrom(2), kLastToCome, INT32_MIN, 20),
               {{38, 4}}),
        Fact("38 stickers: 24 comes first at 172, 32 positions into stretch 4", 38,
             [](const RowFacts& f) { return f.FirstCopy(24) == 172; }),
        Spans("50-position stretches: first completion 21 to 41 positions in", rows,
              FiftyPositionStretches(), kFirstCompletion, 21, 41),
        Spans("3 to 6 completions in the last ten positions of every stretch", rows, EveryStretch(),
              kCompletedInLastTen, 3, 6),
        Each(
            "the highest number completes within the last stretch's first 22 positions", seven,
            WholeRow(),
            [](const RowFacts& f, int) {
                // Counts from the start of the last stretch. The lower bound of 1 matters as well:
                // a highest number finished before that stretch would give zero or less and fail.
                return f.Into(f.StretchCount(), f.EighthCopy(f.StickerCount()));
            },
            1, 22),
        Except(Each("every stretch ends with an own copy that completes its number", rows,
                    EveryStretch(), kLastPositionCompletes, 1, 1),
               {{38, 5}}),
        Each("no number comes more than five times in a row", rows, WholeRow(), kLongestRun, 1, 5),
        Each(
            "40 stickers: two runs of five, both in the last stretch", {40}, FinalStretch(),
            [](const RowFacts& f, int k) { return f.RunsOfLengthIn(k, 5); }, 2, 2),
        Each(
            "40 stickers: two runs of five", {40}, WholeRow(),
            [](const RowFacts& f, int) { return f.RunsOfLength(5); }, 2, 2),
        Each("5 to 11 runs of three or more", rows, WholeRow(), kRunsOfThreeOrMore, 5, 11),
        Each("ten consecutive positions hold at most seven copies of one number", rows, WholeRow(),
             kMostInTen, 0, 7),
        Each("at most nine numbers open", rows, WholeRow(), kMostOpen, 0, 9),
    };
    struct StretchRanges {
        // One entry of the table holds the ranges of four measures for one stretch. The entries
        // are filled by position, so the order of these members has to match the order of the
        // braces below.
        int stretch;
        // The rows that have this stretch as a stretch of its own; for stretch 6 these are not all
        // of them.
        std::vector<int> rows;
        // Each pair is a lower and an upper bound, both included.
        int show[2], come[2], complete[2], lastTen[2];
    };
    // In stretch 1 the first two ranges are the same, as no number can have come earlier. Later
    // the second can be lower because of early copies: in stretch 5 the last number to get an own
    // copy takes up to 36 positions, while every number has come at all by the 14th.
    const StretchRanges ranges[] = {
        {1, rows, {12, 13}, {12, 13}, {30, 32}, {4, 5}},
        {2, rows, {10, 18}, {10, 18}, {31, 38}, {3, 5}},
        {3, rows, {7, 20}, {6, 20}, {37, 41}, {5, 6}},
        {4, rows, {10, 32}, {10, 32}, {28, 36}, {4, 4}},
        {5, rows, {10, 36}, {5, 14}, {28, 40}, {3, 5}},
        {6, seven, {11, 14}, {6, 11}, {21, 36}, {3, 5}},
    };
    // Turns each table entry into four rules. The stretch number goes into the title as well,
    // since a failure in one of 24 such rules would be hard to place without it.
    for (const StretchRanges& r : ranges) {
        const std::string name = "stretch " + std::to_string(r.stretch) + ": ";
        rules.push_back(Spans(name + "last to get a copy in it", r.rows, StretchNo(r.stretch),
                              kLastToShow, r.show[0], r.show[1]));
        rules.push_back(Spans(name + "last to come at all", r.rows, StretchNo(r.stretch),
                              kLastToCome, r.come[0], r.come[1]));
        rules.push_back(Spans(name + "first completion", r.rows, StretchNo(r.stretch),
                              kFirstCompletion, r.complete[0], r.complete[1]));
        rules.push_back(Spans(name + "completed in the last ten", r.rows, StretchNo(r.stretch),
                              kCompletedInLastTen, r.lastTen[0], r.lastTen[1]));
    }
    // Values are in the order of the four rules below: last to get an own copy, last to come at
    // all, first completion, and completions in the last ten. The 3 for row 41 shows how far early
    // copies go: by the third position at most three own copies can have come, so that number had
    // five or more before the stretch began.
    const std::vector<std::pair<int, std::vector<int>>> lastStretch = {
        {38, {20, 20, 42, 5}}, {39, {6, 3, 14, 4}}, {40, {7, 6, 19, 4}}, {41, {13, 13, 3, 4}}};
    // These stretches get exact values instead of ranges, because they differ too much: the first
    // completion comes at 42 in row 38, whose stretch is a joined one, and at 3 in row 41.
    for (const auto& [row, values] : lastStretch) {
        // PerRow is called with a single pair each time, so every row and measure becomes a rule
        // of its own, 16 in all.
        Append(rules, PerRow("last stretch: last to get a copy", FinalStretch(), kLastToShow,
                             {{row, values[0]}}));
        Append(rules, PerRow("last stretch: last to come at all", FinalStretch(), kLastToCome,
                             {{row, values[1]}}));
        Append(rules, PerRow("last stretch: first completion", FinalStretch(), kFirstCompletion,
                             {{row, values[2]}}));
        Append(rules, PerRow("last stretch: completed in the last ten", FinalStretch(),
                             kCompletedInLastTen, {{row, values[3]}}));
    }
    Append(rules, PerRow("position 1 holds", WholeRow(), kPositionOne,
                         {{38, 3}, {39, 3}, {40, 2}, {41, 4}}));
    // The four rows cover each value from 2 to 5, the full range allowed for regular rows.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{38, 2}, {39, 3}, {40, 4}, {41, 5}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{38, 3}, {39, 4}, {40, 4}, {41, 4}}));
    // 12 and 13 are the ends of both ranges given for stretch 1 in the table.
    Append(rules, PerRow("first copy of the last of 1-5 at", StretchNo(1), kLastToCome,
                         {{38, 13}, {39, 12}, {40, 12}, {41, 13}}));
    // Like the values for the last of 1-5, these repeat the table: 30 and 32 are its ends for the
    // first completion in stretch 1.
    Append(rules, PerRow("first number completed at", WholeRow(), kFirstCompletionOfRow,
                         {{38, 30}, {39, 32}, {40, 30}, {41, 32}}));
    // Row 40 has the 5 that belongs to its two runs of five in the last stretch.
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{38, 4}, {39, 4}, {40, 5}, {41, 4}}));
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{38, 5}, {39, 9}, {40, 11}, {41, 9}}));
    // Row 40 reaches the general limit of seven. A window of ten can hold copies from separate
    // runs, so these values are higher than the longest runs.
    Append(rules, PerRow("most copies of one number in ten consecutive positions", WholeRow(),
                         kMostInTen, {{38, 5}, {39, 6}, {40, 7}, {41, 6}}));
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{38, 9}, {39, 9}, {40, 8}, {41, 9}}));
    return rules;
}

// ---- 42 to 45 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor42To45() {
    // Rows 42 and 43 have seven stretches. Row 43 has four positions after 340, which are joined;
    // rows 44 and 45 have 12 and 20 there and an eighth stretch of their own.
    const std::vector<int> rows = RowsBetween(42, 45);
    // Kept in a variable because one of its flags is set before it goes into the list.
    Rule fastest = Each(
        "50-position stretches: every own number has come by the 28th position, "
        "the fastest stretch by its 8th",
        rows, FiftyPositionStretches(), kLastToShow, 8, 28);
    // Marks the lower bound alone, for the title names the 8th position as reached by the fastest
    // stretch, while 28 is just a limit.
    fastest.reachesLow = true;
    // In rows 42 and 43 the highest number holds back the final stretch: 326 and 325 are its 36th
    // and 35th positions, as the stretch starts at 291. The rule with the limit of nine therefore
    // leaves previewed numbers out. The facts on runs combine a start, a length and a count of
    // one; that no longer run exists follows from the longest runs listed below.
    std::vector<Rule> rules = {
        fastest,
        Each("final stretch: every number without early copies has come by its 9th position", rows,
             FinalStretch(), kLastUnpreviewedToShow, 0, 9),
        Fact("42 stickers: 42, with the most early copies, comes last, at 326", 42,
             [](const RowFacts& f) { return f.FirstOwn(42) == 326 && f.LastToShow(7) == 36; }),
        Fact("43 stickers: 43, with the most early copies, comes last, at 325", 43,
             [](const RowFacts& f) { return f.FirstOwn(43) == 325 && f.LastToShow(7) == 35; }),
        Each("stretch 1: no number has its last copy before position 25", rows, StretchNo(1),
             kFirstCompletion, 25, 40),
        Spans("50-position stretches: the first own number to finish does so at the 26th to "
              "42nd position",
              rows, FiftyPositionStretches(), kFirstCompletion, 26, 42),
        Spans("50-position stretches: three to six own numbers finish in the last ten", rows,
              FiftyPositionStretches(), kCompletedInLastTen, 3, 6),
        Spans("positions 1-10 hold four or five different numbers", rows, WholeRow(),
              kDistinctInFirstTen, 4, 5),
        Fact("42 stickers: begins with two copies of one number", 42,
             [](const RowFacts& f) { return f.At(1) == f.At(2); }),
        Fact("43 stickers: begins with two copies of one number", 43,
             [](const RowFacts& f) { return f.At(1) == f.At(2); }),
        Fact("44 stickers: begins with two copies of one number", 44,
             [](const RowFacts& f) { return f.At(1) == f.At(2); }),
        Fact("45 stickers: the first repeated number comes at position 5", 45,
             [](const RowFacts& f) { return f.FirstRepeat() == 5; }),
        Fact("42 stickers: the longest run is four, at 41-44", 42,
             [](const RowFacts& f) { return HasRun(f, 41, 4) && f.RunsOfLength(4) == 1; }),
        Fact("43 stickers: the longest run is four, at 338-341", 43,
             [](const RowFacts& f) { return HasRun(f, 338, 4) && f.RunsOfLength(4) == 1; }),
        Fact("44 stickers: the longest run is five, at 305-309", 44,
             [](const RowFacts& f) { return HasRun(f, 305, 5) && f.RunsOfLength(5) == 1; }),
        Each(
            "no number is open right after position 40", rows, WholeRow(),
            [](const RowFacts& f, int) { return static_cast<int>(f.OpenAfter(40).size()); }, 0, 0),
    };
    // Row 45 is quickest with 7, although it is also the row where the first repeat waits until
    // position 5.
    Append(rules, PerRow("stretch 1: all five numbers have come by", StretchNo(1), kLastToCome,
                         {{42, 21}, {43, 10}, {44, 13}, {45, 7}}));
    // Just rows 44 and 45: the facts above already fix this measure for 42 and 43, at 36 and 35.
    Append(rules, PerRow("final stretch: all numbers have come by", FinalStretch(), kLastToShow,
                         {{44, 5}, {45, 7}}));
    // Completes the facts above. HasRun and the count of one show a single run of that length, and
    // these values show that nothing longer occurs.
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{42, 4}, {43, 4}, {44, 5}, {45, 3}}));
    // Includes the longest runs. Row 43 has one run of four among its three, so two are exactly
    // three long; in row 45, where three is the longest, all six are.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{42, 4}, {43, 3}, {44, 7}, {45, 6}}));
    // 11 in row 45 is the highest value for this measure in any of the lists here.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{42, 10}, {43, 9}, {44, 10}, {45, 11}}));
    return rules;
}

}  // namespace spawn_orders_test
