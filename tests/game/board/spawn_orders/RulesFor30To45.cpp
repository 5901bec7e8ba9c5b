/*
 * Builds the expected properties of spawn orders for 30 to 45 stickers, as four functions that
 * each return a list of rules for four neighbouring sticker counts. A rule pairs a text with a
 * measure, the rows and stretches it applies to, and an inclusive low and high bound; a Fact
 * instead tests one row with a yes-or-no lambda. Broad limits come first, then tighter ranges and
 * exact values per row, so many numbers appear more than once and must be changed together. The
 * functions share no state and can be called in any order.
 */
#include "tests/game/board/spawn_orders/SpawnOrderRules.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/game/board/spawn_orders/RuleMeasures.h"

namespace spawn_orders_test {

// ---- 30 to 33 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor30To33() {
    // These sticker counts serve most rules below; a rule that fits only some of them passes its
    // own list, such as {32}. Position texts count from the start of the row, while stretch
    // measures count from the start of the stretch.
    const std::vector<int> rows = RowsBetween(30, 33);
    // Pairs after Except are {stickers, stretch}, and they leave the general rule. In this list
    // each one has a looser or opposite rule of its own. For example, {32, 2} leaves the limit of
    // 23 because 12 first comes at 82, which is 42 positions into a stretch that starts after 40.
    // Removing such a rule would leave that stretch unchecked for the measure. INT32_MIN leaves
    // the low side open, so only the upper bound can fail.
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
    // For these counts the same measure is often bounded three times: over several stretches, per
    // stretch, and per row in the tables at the end. A new value has to fit all three.
    const std::vector<int> rows = RowsBetween(34, 37);
    // The ranges per stretch lie inside the wide ones and touch their ends. For the last number to
    // get a copy, stretch 2 supplies the low 9 and stretches 3 and 6 the high 24; for the first
    // completion, stretch 2 supplies both 22 and 43. Moving an end in one place therefore means
    // moving it in the other.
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
                 // Comparing the whole vector checks the count and the order as well as the
                 // positions: a third own copy would fail. A number completes with its eighth
                 // copy, so the other six copies of 34 must lie outside its own stretch.
                 return f.OwnPositionsOf(34) == std::vector<int>{264, 268};
             }),
        Fact("35 stickers: 35 comes first at 244", 35,
             [](const RowFacts& f) { return f.FirstCopy(35) == 244; }),
        Fact("36 stickers: positions 212-219 hold seven copies of 33-36 and one of 28 (215)", 36,
             [](const RowFacts& f) { return f.At(215) == 28; }),
        Fact("37 stickers: stretch 1 completes 5 at 17 and brings 1 and 2 first at 19 and 23", 37,
             [](const RowFacts& f) {
                 // 5 gets its eighth copy at 17, before 1 and 2 have come at all. The same row
                 // therefore gives the low end of the first completion in stretch 1 (17) and the
                 // high end of the last arrival (23).
                 return f.EighthCopy(5) == 17 && f.FirstCopy(1) == 19 && f.FirstCopy(2) == 23;
             }),
    };
    // Each pair is {stickers, exact value}, unlike the ranges above, so a changed order in one row
    // shows up under its own entry.
    Append(rules, PerRow("position 1 holds", WholeRow(), kPositionOne,
                         {{34, 4}, {35, 4}, {36, 4}, {37, 5}}));
    // A 3 here means that positions 1 and 2 hold different numbers. The 5 for 35 stickers is the
    // latest repeat of these four rows.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{34, 3}, {35, 5}, {36, 3}, {37, 3}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{34, 4}, {35, 5}, {36, 5}, {37, 3}}));
    // The extremes, 7 for 35 stickers and 23 for 37, are the two ends of the stretch 1 range given
    // earlier.
    Append(rules, PerRow("first copy of the last of 1-5 at", StretchNo(1), kLastToCome,
                         {{34, 12}, {35, 7}, {36, 10}, {37, 23}}));
    // These are positions in the row, but in stretch 1 they equal positions in the stretch. That
    // is why 17 and 31 match the stretch 1 range for the first completion.
    Append(rules, PerRow("first number completed at", WholeRow(), kFirstCompletionOfRow,
                         {{34, 30}, {35, 25}, {36, 31}, {37, 17}}));
    // The 4 for 34 and 35 stickers uses up the general limit of four in a row.
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{34, 4}, {35, 4}, {36, 3}, {37, 3}}));
    // 11 and 6 are the ends of the general range of 6 to 11 runs, so any change to either row's
    // count outward breaks two rules.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{34, 11}, {35, 10}, {36, 8}, {37, 6}}));
    // The general limit of 28 comes from the row with 36 stickers; the other three stay at 26 or
    // less.
    Append(rules, PerRow("widest gap between consecutive own copies", WholeRow(), kWidestOwnGap,
                         {{34, 26}, {35, 24}, {36, 28}, {37, 26}}));
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{34, 8}, {35, 8}, {36, 10}, {37, 10}}));
    return rules;
}

// ---- 38 to 41 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor38To41() {
    // Rules for these counts come from three sources: the list below, a table of ranges per
    // stretch, and exact values for the last stretch of each row.
    const std::vector<int> rows = RowsBetween(38, 41);
    // The counts that have a seventh stretch. With eight copies per number, 39 stickers fill 312
    // positions, 22 more than the 290 before stretch 7. 38 stickers fill only 304, and their
    // remaining 14 positions belong to a longer stretch 6.
    const std::vector<int> seven = {39, 40, 41};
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
                // Turns the row position of the highest number's eighth copy into a position
                // within the last stretch. The stretch count doubles as the last stretch's number,
                // and the sticker count as the highest number. The low bound of 1 also demands
                // that this copy lies inside that stretch, not before it.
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
    // One entry holds the inclusive {low, high} pairs of four measures for one stretch. Entries
    // are filled by position, so the order of the members must match the order of the braces
    // below.
    struct StretchRanges {
        int stretch;
        std::vector<int> rows;
        // "show" counts only copies in the number's own stretch, while "come" also counts earlier
        // ones. A wave can therefore have come before it has shown, as in stretch 5: come by 14 at
        // the latest, shown by 36.
        int show[2], come[2], complete[2], lastTen[2];
    };
    // Stretch 6 uses the shorter row list because for 38 stickers it is the long final stretch,
    // which has its own values further down. The high 32 in stretch 4 is the late 24 of 38
    // stickers: 172 minus the 140 positions before that stretch.
    const StretchRanges ranges[] = {
        {1, rows, {12, 13}, {12, 13}, {30, 32}, {4, 5}},
        {2, rows, {10, 18}, {10, 18}, {31, 38}, {3, 5}},
        {3, rows, {7, 20}, {6, 20}, {37, 41}, {5, 6}},
        {4, rows, {10, 32}, {10, 32}, {28, 36}, {4, 4}},
        {5, rows, {10, 36}, {5, 14}, {28, 40}, {3, 5}},
        {6, seven, {11, 14}, {6, 11}, {21, 36}, {3, 5}},
    };
    // Four rules come out of each entry, so the six entries add 24. Index 0 is the low bound and
    // index 1 the high one.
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
    // The four values are, in order: last to get a copy in the stretch, last to come at all, first
    // completion, and completions in the last ten. For 38 stickers the first completion at 42 lies
    // past the limit of 41 above, which covers only the 50-position stretches.
    const std::vector<std::pair<int, std::vector<int>>> lastStretch = {
        {38, {20, 20, 42, 5}}, {39, {6, 3, 14, 4}}, {40, {7, 6, 19, 4}}, {41, {13, 13, 3, 4}}};
    // Each pass handles one row and hands PerRow a table with a single pair. For 41 stickers the
    // first completion is at 3 while the last number shows at 13, so a number with early copies
    // finishes before the wave is complete.
    for (const auto& [row, values] : lastStretch) {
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
    // The 2 for 38 stickers is the smallest possible value: positions 1 and 2 hold the same
    // number.
    Append(rules, PerRow("first repeated number at", WholeRow(), kFirstRepeat,
                         {{38, 2}, {39, 3}, {40, 4}, {41, 5}}));
    Append(rules, PerRow("different numbers in positions 1-10", WholeRow(), kDistinctInFirstTen,
                         {{38, 3}, {39, 4}, {40, 4}, {41, 4}}));
    // The values are only 12 and 13, the same two ends as the stretch 1 entry in the table of
    // ranges.
    Append(rules, PerRow("first copy of the last of 1-5 at", StretchNo(1), kLastToCome,
                         {{38, 13}, {39, 12}, {40, 12}, {41, 13}}));
    // 30 and 32 are likewise the ends of the first completion range for stretch 1.
    Append(rules, PerRow("first number completed at", WholeRow(), kFirstCompletionOfRow,
                         {{38, 30}, {39, 32}, {40, 30}, {41, 32}}));
    // The 5 for 40 stickers goes with the two runs of five that its own rules place in the last
    // stretch.
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{38, 4}, {39, 4}, {40, 5}, {41, 4}}));
    // Both ends of the general range of 5 to 11 are reached here, by 38 and 40 stickers.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{38, 5}, {39, 9}, {40, 11}, {41, 9}}));
    // Only 40 stickers reach the limit of seven; two of its runs alone are five long.
    Append(rules, PerRow("most copies of one number in ten consecutive positions", WholeRow(),
                         kMostInTen, {{38, 5}, {39, 6}, {40, 7}, {41, 6}}));
    // Three of the four rows stand at the limit of nine, so one more open number in any of them
    // fails both rules.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{38, 9}, {39, 9}, {40, 8}, {41, 9}}));
    return rules;
}

// ---- 42 to 45 stickers ------------------------------------------------------------------------

std::vector<Rule> RulesFor42To45() {
    // From 42 stickers on, late first copies in the final stretch are treated separately: some
    // numbers already have copies from earlier stretches and may wait much longer for an own one.
    const std::vector<int> rows = RowsBetween(42, 45);
    // Built outside the list because one of its fields still has to change after Each has returned
    // it.
    Rule fastest = Each(
        "50-position stretches: every own number has come by the 28th position, "
        "the fastest stretch by its 8th",
        rows, FiftyPositionStretches(), kLastToShow, 8, 28);
    // This must happen before the list is built: the braces copy the rule, so a later change would
    // not reach the copy in the list. The flag belongs to the second half of the text, which ties
    // the low bound of 8 to the fastest stretch.
    fastest.reachesLow = true;
    // The facts on 42 and 43 name one position in two ways: 326 - 36 and 325 - 35 both give the
    // 290 positions before stretch 7. Those numbers have early copies, so they do not break the
    // limit of 9, which covers numbers without any. The run facts require a run at the named place
    // and no second one of that length. Nothing is open after position 40 because five numbers
    // with eight copies each fill stretch 1 exactly.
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
    // A 21 for 42 stickers against a 7 for 45 shows how far the rows differ, so the values are
    // pinned per row and no common range is given.
    Append(rules, PerRow("stretch 1: all five numbers have come by", StretchNo(1), kLastToCome,
                         {{42, 21}, {43, 10}, {44, 13}, {45, 7}}));
    // Only 44 and 45 are listed; the facts on 42 and 43 above already fix this measure at 36 and
    // 35.
    Append(rules, PerRow("final stretch: all numbers have come by", FinalStretch(), kLastToShow,
                         {{44, 5}, {45, 7}}));
    // The lengths for 42 to 44 agree with the run facts above. Those facts count runs of one
    // length only, so it is this table that rules out a longer run.
    Append(rules,
           PerRow("longest run", WholeRow(), kLongestRun, {{42, 4}, {43, 4}, {44, 5}, {45, 3}}));
    // The single run of four in 42 and 43 stickers is counted here too, so the rest of their runs
    // in this table are exactly three long.
    Append(rules, PerRow("runs of three or more", WholeRow(), kRunsOfThreeOrMore,
                         {{42, 4}, {43, 3}, {44, 7}, {45, 6}}));
    // No general limit on open numbers is set for these counts; this table is the only check, with
    // the highest value, 11, at 45 stickers.
    Append(rules, PerRow("most numbers open at once", WholeRow(), kMostOpen,
                         {{42, 10}, {43, 9}, {44, 10}, {45, 11}}));
    return rules;
}

}  // namespace spawn_orders_test
