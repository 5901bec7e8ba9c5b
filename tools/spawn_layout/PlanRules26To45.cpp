/*
 * Writes the goals for rows of 26 to 45 stickers into a PlanBuilder, one function per group of
 * counts. Each function first adds ranges shared by its group, then switches on the sticker count
 * to add exact values. Goals accumulate and do not replace one another, so a narrower goal works
 * beside the wider one and an exact value must lie inside the shared range. A contradiction
 * between two goals raises no error; it leaves a penalty that no row can remove.
 */
#include "tools/spawn_layout/PlanBuilder.h"

#include <algorithm>

namespace spawn_layout {

namespace {
using M = Measure;
}  // namespace

// Rows for 26 to 29 stickers.
void AddRowRules26To29(PlanBuilder& plan) {
    // Stretches 1 to 4 are addressed directly, so the layout needs at least four of them.
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    // Goals on one measure add their penalties. For 26 stickers, a first repeat at 5 costs 2
    // against this range and 3 against the exact value 2 below, 5 in all.
    plan.row(M::FirstRepeat, 2, 3).row(M::DistinctInFirstTen, 4, 5);
    // The ends of these ranges are exact values further down: 8 for 28 stickers and 16 for 29 in
    // stretch 1, 10 for 26 and 21 for 28 in stretch 2. Moving an exact value past an end means
    // widening the range too.
    plan.in(1, M::AllOwnShownBy, 8, 16).in(2, M::AllOwnShownBy, 10, 21);
    plan.in(3, M::AllOwnShownBy, 9, 21).in(4, M::AllOwnShownBy, 10, 32);
    plan.in(kFinal, M::AllOwnShownBy, 4, 8);
    // A range of 0 to 0 forbids an ascending or descending opening in every stretch.
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    // The lower limit must be 0 because a wave without early copies measures 0.
    plan.each(2, kFinal, M::PreviewedFirstOwnMax, 0, 32);
    plan.in(1, M::EarliestLastOwnBeforeEnd, 7, 10);
    plan.each(2, 4, M::EarliestLastOwnBeforeEnd, 8, 32);
    plan.in(kFinal, M::EarliestLastOwnBeforeEnd, 2, 13);
    // The final stretch is left out here; each case below sets its own value, 3 or 6.
    plan.each(1, 4, M::CompletedInLastTen, 4, 6);
    // Only 28 stickers may have a run of 4, and its case then demands exactly one.
    plan.row(M::WidestOwnGap, 0, 28).row(M::LongestRun, 1, n == 28 ? 4 : 3);
    plan.row(M::RunsOfExactlyTwo, 20, 28).row(M::RunsOfExactlyThree, 2, 8);
    plan.row(M::MaxOpen, 0, 10);
    switch (n) {
        case 26:
            plan.row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 4);
            plan.in(2, M::AllOwnShownBy, 10).in(4, M::AllOwnShownBy, 32);
            plan.in(kFinal, M::AllOwnShownBy, 4);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 7).in(kFinal, M::EarliestLastOwnBeforeEnd, 2);
            plan.in(kFinal, M::CompletedInLastTen, 3);
            plan.row(M::WidestOwnGap, 28).row(M::RunsOfExactlyTwo, 20).row(M::MaxOpen, 8);
            break;
        case 27:
            plan.row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 5);
            plan.in(3, M::AllOwnShownBy, 9);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 10);
            plan.in(kFinal, M::CompletedInLastTen, 3);
            plan.row(M::WidestOwnGap, 24).row(M::RunsOfExactlyTwo, 28).row(M::MaxOpen, 7);
            break;
        case 28:
            plan.in(1, M::AllOwnShownBy, 8).in(2, M::AllOwnShownBy, 21);
            plan.in(2, M::EarliestLastOwnBeforeEnd, 32).in(kFinal, M::EarliestLastOwnBeforeEnd, 13);
            // In stretch 2 some number must have its eighth copy before another wave number has
            // its first.
            plan.in(kFinal, M::CompletedInLastTen, 3).in(2, M::FinishBeforeStart, 1);
            // The first argument of RunsOfLength is a run length, not a position: exactly one run
            // of 4 copies.
            plan.row(M::WidestOwnGap, 22).row(M::LongestRun, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfExactlyThree, 2).row(M::MaxOpen, 10);
            break;
        case 29:
            plan.in(1, M::AllOwnShownBy, 16).in(3, M::AllOwnShownBy, 21);
            plan.in(4, M::AllOwnShownBy, 10).in(kFinal, M::AllOwnShownBy, 8);
            // The stretch's first position must be an own copy of a number that also has early
            // copies. A wave without such numbers would measure 9999 and cost the full 50.
            plan.in(3, M::PreviewedFirstOwnMin, 1);
            plan.in(4, M::EarliestLastOwnBeforeEnd, 8);
            plan.in(2, M::CompletedInLastTen, 6).in(kFinal, M::CompletedInLastTen, 6);
            plan.row(M::WidestOwnGap, 25).row(M::RunsOfExactlyThree, 8).row(M::MaxOpen, 8);
            break;
        // Other sticker counts keep just the shared goals.
        default:
            break;
    }
}

// Rows for 30 to 33 stickers.
void AddRowRules30To33(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    // The lower limit of -9999 leaves only the ceiling active, since early copies can push this
    // measure to 0 or below.
    plan.in(1, M::AllComeBy, -kAny, 16);
    for (int k = 2; k <= s; ++k) {
        // Stretch 2 of the 32 row has the exact value 42 below. The ceiling of 23 would clash with
        // it and leave a constant penalty of at least 19.
        if (!(n == 32 && k == 2)) {
            plan.in(k, M::AllComeBy, -kAny, 23);
        }
        plan.in(k, M::PreviewedFirstOwnMax, 0, (n == 32 && k == s) ? 44 : 27);
    }
    // With an upper limit of 9999, a stretch in which no wave number completes also passes.
    plan.in(1, M::FirstCompletionInto, 26, kAny);
    for (int k = 2; k <= s; ++k) {
        if (n == 32 && k == s) {
            // The limits follow the stretch's length: at length 50 the first completion must fall
            // between 19 and 31. The finite upper limit also means that some wave number has to
            // complete here.
            plan.in(k, M::FirstCompletionInto, layout.StretchLength(k) - 31,
                    layout.StretchLength(k) - 19);
        } else {
            // For a stretch of 50 this allows completions from into-position 32 on, the last 19
            // positions.
            plan.in(k, M::FirstCompletionInto, layout.StretchLength(k) - 18, kAny);
        }
        plan.in(k, M::WidestOwnGapIn, 0, (n == 32 && k == s) ? 42 : 31);
    }
    // The loop starts at 2, so stretch 1 gets its gap limit here.
    plan.in(1, M::WidestOwnGapIn, 0, 31);
    plan.each(1, kFinal, M::CompletedInLastTen, 3, 7);
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    for (int k = 1; k <= s; ++k) {
        // Every stretch gets an exact value: these two must open their own copies with the wave's
        // lowest number, and the others must not.
        const bool lowestFirst = (n == 30 && k == 4) || (n == 32 && k == 3);
        plan.in(k, M::FirstOwnIsLowest, lowestFirst ? 1 : 0);
        int longest = 3;
        if ((n == 32 && k == 3) || (n == 33 && k == 1)) {
            longest = 4;
        } else if (n == 33 && k == 6) {
            longest = 5;
        }
        // An ordinary stretch may have any longest run from 1 to 3. The singled-out stretches must
        // contain a run of exactly 4 or 5, as the lower limit rises with the upper one.
        plan.in(k, M::MaxRunIn, longest == 3 ? 1 : longest, longest);
    }
    plan.row(M::RunsOfExactlyTwo, 18, 30).row(M::RunsOfExactlyThree, 3, 8);
    plan.row(M::FirstRepeat, 2, 3).row(M::DistinctInFirstTen, 4, 5);
    switch (n) {
        case 30:
            plan.row(M::MaxOpen, 0, 8).row(M::FirstRepeat, 2).row(M::RunsOfExactlyTwo, 18);
            plan.in(2, M::CompletedInLastTen, 3);
            break;
        case 31:
            plan.row(M::MaxOpen, 0, 8).row(M::FirstRepeat, 3).row(M::RunsOfExactlyTwo, 30);
            plan.in(kFinal, M::CompletedInLastTen, 7);
            break;
        case 32:
            plan.row(M::MaxOpen, 0, 9).row(M::DistinctInFirstTen, 4).row(M::RunsOfExactlyThree, 3);
            // A pin is recorded in the plan's pin list and also adds a ValueAt goal. The
            // FirstCopyOf goal is separate because the pin alone would allow a 12 before position
            // 82.
            plan.in(2, M::AllComeBy, 42).pin(82, 12).of(12, M::FirstCopyOf, 82);
            // The arguments are number 12 and positions 82 to 90: five of these nine positions
            // must hold 12, the pinned one included.
            plan.add(M::CountOfIn, 12, 82, 90, 5, 5);
            // Demands at least one number whose count in the last part equals its best count
            // elsewhere.
            plan.row(M::JoinTie, 1);
            break;
        case 33:
            plan.row(M::MaxOpen, 0, 10).row(M::DistinctInFirstTen, 5).row(M::RunsOfExactlyThree, 8);
            break;
        default:
            break;
    }
}

// Rows for 34 to 37 stickers.
void AddRowRules34To37(PlanBuilder& plan) {
    const int n = plan.layout().stickerCount;
    // Ranges of each stretch over the four rows.
    const int shownLow[] = {0, 0, 9, 12, 10, 10, 10};
    // Index 0 is filler so that k indexes the arrays directly. Entry 1 is unused in this pair as
    // well, because the loop applies it only from stretch 2.
    const int shownHigh[] = {0, 0, 18, 24, 18, 23, 24};
    // Each end of the completion ranges is an exact value of one of the four rows, such as 17 for
    // 37 stickers and 31 for 36 in stretch 1.
    const int completedLow[] = {0, 17, 22, 27, 27, 33, 22};
    const int completedHigh[] = {0, 31, 43, 39, 41, 41, 36};
    const int lastTenLow[] = {0, 3, 3, 4, 4, 4, 4};
    const int lastTenHigh[] = {0, 5, 6, 5, 6, 6, 5};
    // The arrays have seven entries, so going past stretch 6 would read outside them, and the
    // layout must have six stretches.
    for (int k = 1; k <= 6; ++k) {
        if (k >= 2) {
            plan.in(k, M::AllOwnShownBy, shownLow[k], shownHigh[k]);
        }
        plan.in(k, M::FirstCompletionInto, completedLow[k], completedHigh[k]);
        plan.in(k, M::CompletedInLastTen, lastTenLow[k], lastTenHigh[k]);
    }
    switch (n) {
        case 34:
            // Here the first argument is a position: position 1 should hold number 4. Unlike a
            // pin, this adds a goal without an entry in the pin list.
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 12).in(1, M::FirstCompletionInto, 30);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 11).row(M::WidestOwnGap, 26);
            plan.row(M::MaxOpen, 8);
            plan.in(2, M::AllOwnShownBy, 9).in(4, M::AllOwnShownBy, 10).in(6, M::AllOwnShownBy, 24);
            plan.in(2, M::FirstCompletionInto, 22).in(3, M::FirstCompletionInto, 39);
            plan.in(4, M::FirstCompletionInto, 27);
            plan.in(3, M::CompletedInLastTen, 4).in(5, M::CompletedInLastTen, 4);
            // FirstOwnOf allows early copies of 34 before position 264, but no own copy.
            plan.pin(264, 34).pin(268, 34).of(34, M::FirstOwnOf, 264);
            break;
        case 35:
            // A first repeat at 5 means that the first four positions hold four different numbers.
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 5).row(M::DistinctInFirstTen, 5);
            plan.in(1, M::AllComeBy, 7).in(1, M::FirstCompletionInto, 25);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 10).row(M::WidestOwnGap, 24);
            plan.row(M::MaxOpen, 8);
            plan.in(2, M::AllOwnShownBy, 18).in(5, M::AllOwnShownBy, 10);
            plan.in(4, M::FirstCompletionInto, 41);
            plan.in(6, M::FirstCompletionInto, 22);
            plan.in(3, M::CompletedInLastTen, 5);
            plan.in(5, M::CompletedInLastTen, 6);
            // FirstCopyOf is stricter than FirstOwnOf: no copy of 35 at all may stand before 244.
            plan.pin(244, 35).of(35, M::FirstCopyOf, 244);
            break;
        case 36:
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 5);
            plan.in(1, M::AllComeBy, 10).in(1, M::FirstCompletionInto, 31);
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 8).row(M::WidestOwnGap, 28);
            plan.row(M::MaxOpen, 10);
            plan.in(3, M::AllOwnShownBy, 12).in(4, M::AllOwnShownBy, 18);
            plan.in(6, M::AllOwnShownBy, 10);
            plan.in(3, M::FirstCompletionInto, 27).in(5, M::FirstCompletionInto, 33);
            plan.in(6, M::FirstCompletionInto, 36);
            plan.in(2, M::CompletedInLastTen, 3).in(4, M::CompletedInLastTen, 4);
            plan.in(6, M::CompletedInLastTen, 4);
            plan.pin(215, 28);
            break;
        case 37:
            // This row pins its first position, where the other three only set a goal for it.
            plan.pin(1, 5).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 3);
            plan.in(1, M::AllComeBy, 23).in(1, M::FirstCompletionInto, 17);
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 6).row(M::WidestOwnGap, 26);
            plan.row(M::MaxOpen, 10);
            plan.in(3, M::AllOwnShownBy, 24).in(5, M::AllOwnShownBy, 23);
            plan.in(2, M::FirstCompletionInto, 43).in(5, M::FirstCompletionInto, 41);
            plan.in(1, M::CompletedInLastTen, 3).in(2, M::CompletedInLastTen, 6);
            plan.in(4, M::CompletedInLastTen, 6).in(6, M::CompletedInLastTen, 5);
            // All eight copies of 5 must fit into positions 1 to 17. With stretch 1 starting at
            // position 1, this is also the first completion at 17 demanded above, so the two
            // values move together.
            plan.pin(17, 5).of(5, M::EighthCopyOf, 17);
            // Position 23 likewise matches the AllComeBy value of 23 for stretch 1, since 2 comes
            // for the first time there.
            plan.pin(19, 1).of(1, M::FirstCopyOf, 19).pin(23, 2).of(2, M::FirstCopyOf, 23);
            break;
        default:
            break;
    }
}

// Rows for 38 to 41 stickers.
void AddRowRules38To41(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    // Up to three layers follow for one measure: these wide limits, the ranges per stretch, then
    // exact values. For 38 stickers, stretch 2 shown by 40 costs 4 against 6 to 36, 22 against 10
    // to 18 and 30 against 10, 56 in all.
    for (int k = 2; k <= s; ++k) {
        plan.in(k, M::AllOwnShownBy, 6, 36);
        // The 38 row wants exactly 32 in stretch 4, which the ceiling of 20 would contradict.
        if (!(n == 38 && k == 4)) {
            plan.in(k, M::AllComeBy, -kAny, 20);
        }
    }
    for (int k = 1; k <= s; ++k) {
        plan.in(k, M::CompletedInLastTen, 3, 6);
        // For this one stretch nothing is demanded either way; its last position may or may not be
        // an eighth copy.
        if (!(n == 38 && k == 5)) {
            plan.in(k, M::LastPositionCompletes, 1);
        }
        // Only stretches of exactly 50 positions get this range. The exact values for the final
        // stretch (42, 14, 19 and 3) all lie outside it, so they can be met only if that stretch
        // has another length.
        if (k >= 2 && layout.StretchLength(k) == 50) {
            plan.in(k, M::FirstCompletionInto, 21, 41);
        }
    }
    // Ranges of stretches 1 to 6 over the rows (stretch 6 over 39-41 only).
    struct StretchRanges {
        // Each pair holds the lower limit and then the upper limit, both inclusive.
        int shown[2], come[2], completed[2], lastTen[2];
    };
    // The empty first element lets the stretch number serve as the index.
    const StretchRanges ranges[] = {
        {},
        {{12, 13}, {12, 13}, {30, 32}, {4, 5}},
        {{10, 18}, {10, 18}, {31, 38}, {3, 5}},
        {{7, 20}, {6, 20}, {37, 41}, {5, 6}},
        {{10, 32}, {10, 32}, {28, 36}, {4, 4}},
        {{10, 36}, {5, 14}, {28, 40}, {3, 5}},
        {{11, 14}, {6, 11}, {21, 36}, {3, 5}},
    };
    const int rangedStretches = n == 38 ? 5 : 6;
    for (int k = 1; k <= rangedStretches; ++k) {
        plan.in(k, M::AllOwnShownBy, ranges[k].shown[0], ranges[k].shown[1]);
        plan.in(k, M::AllComeBy, ranges[k].come[0], ranges[k].come[1]);
        plan.in(k, M::FirstCompletionInto, ranges[k].completed[0], ranges[k].completed[1]);
        plan.in(k, M::CompletedInLastTen, ranges[k].lastTen[0], ranges[k].lastTen[1]);
    }
    // The 40 row needs a run of 5, which this limit would penalise.
    if (n != 40) {
        plan.row(M::LongestRun, 1, 4);
    }
    if (n != 38) {
        // The row's highest number must complete within the first 22 positions of the final
        // stretch: with a start at 300, the limit is 321.
        plan.of(n, M::EighthCopyOf, 0, layout.stretchFirst[s] + 21);
    }
    // Adds four exact goals for the final stretch. All arguments are int, so a swapped pair
    // compiles silently. The value for come cannot exceed the one for shown, because a first own
    // copy is also a copy.
    auto lastStretch = [&](int shown, int come, int completed, int lastTen) {
        plan.in(kFinal, M::AllOwnShownBy, shown).in(kFinal, M::AllComeBy, come);
        plan.in(kFinal, M::FirstCompletionInto, completed)
            .in(kFinal, M::CompletedInLastTen, lastTen);
    };
    switch (n) {
        case 38:
            plan.of(1, M::ValueAt, 3).row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 3);
            plan.in(1, M::AllComeBy, 13).in(1, M::FirstCompletionInto, 30);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 5).row(M::MaxInTen, 5);
            plan.row(M::MaxOpen, 9);
            plan.in(2, M::AllOwnShownBy, 10).in(2, M::CompletedInLastTen, 3);
            plan.in(3, M::AllOwnShownBy, 7).in(3, M::AllComeBy, 6).in(3, M::CompletedInLastTen, 5);
            plan.in(4, M::AllOwnShownBy, 32).in(4, M::AllComeBy, 32);
            plan.in(5, M::FirstCompletionInto, 28).in(5, M::AllComeBy, 5);
            // Fixes 24 at position 172 and keeps any earlier copy of it out.
            plan.pin(172, 24).of(24, M::FirstCopyOf, 172);
            lastStretch(20, 20, 42, 5);
            break;
        case 39:
            plan.of(1, M::ValueAt, 3).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 12).in(1, M::FirstCompletionInto, 32);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 9).row(M::MaxInTen, 6);
            plan.row(M::MaxOpen, 9);
            plan.in(2, M::AllOwnShownBy, 18);
            plan.in(3, M::AllOwnShownBy, 20)
                .in(3, M::AllComeBy, 20)
                .in(3, M::CompletedInLastTen, 6);
            plan.in(4, M::FirstCompletionInto, 28);
            // The gap between 36 and 14 needs a number that has come by 14 through a copy other
            // than its own, while its first own copy waits until 36.
            plan.in(5, M::AllOwnShownBy, 36).in(5, M::AllComeBy, 14);
            plan.in(5, M::FirstCompletionInto, 40);
            plan.in(6, M::AllOwnShownBy, 11).in(6, M::FirstCompletionInto, 21);
            lastStretch(6, 3, 14, 4);
            break;
        case 40:
            plan.of(1, M::ValueAt, 2).row(M::FirstRepeat, 4).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 12).in(1, M::FirstCompletionInto, 30);
            // Two runs of 5 in the whole row, and two of them starting in the final stretch, so
            // both must start there. This goes through add because in() cannot pass the run length
            // in b.
            plan.row(M::LongestRun, 5)
                .of(5, M::RunsOfLength, 2)
                .add(M::RunsOfLengthIn, s, 5, 0, 2, 2);
            plan.row(M::RunsOfAtLeastThree, 11).row(M::MaxInTen, 7).row(M::MaxOpen, 8);
            plan.in(2, M::FirstCompletionInto, 31).in(2, M::CompletedInLastTen, 5);
            plan.in(3, M::FirstCompletionInto, 37);
            plan.in(4, M::AllOwnShownBy, 10).in(4, M::AllComeBy, 10);
            plan.in(5, M::CompletedInLastTen, 3);
            plan.in(6, M::AllOwnShownBy, 14).in(6, M::AllComeBy, 6).in(6, M::CompletedInLastTen, 3);
            lastStretch(7, 6, 19, 4);
            break;
        case 41:
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 5).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 13).in(1, M::FirstCompletionInto, 32);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 9).row(M::MaxInTen, 6);
            plan.row(M::MaxOpen, 9);
            plan.in(2, M::FirstCompletionInto, 38);
            plan.in(3, M::FirstCompletionInto, 41).in(4, M::FirstCompletionInto, 36);
            plan.in(5, M::AllOwnShownBy, 10).in(5, M::CompletedInLastTen, 5);
            plan.in(6, M::AllComeBy, 11).in(6, M::FirstCompletionInto, 36);
            plan.in(6, M::CompletedInLastTen, 5);
            plan.pin(293, 41);
            // A completion at into-position 3 leaves room for at most three copies inside the
            // stretch, so that number needs at least five copies before it.
            lastStretch(13, 13, 3, 4);
            break;
        default:
            break;
    }
}

// Rows for 42 to 45 stickers.
void AddRowRules42To45(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    // The final stretch is left out because its exact values below (36, 35, 5 and 7) fall outside
    // 8 to 28.
    for (int k = 2; k < s; ++k) {
        plan.in(k, M::AllOwnShownBy, 8, 28);
        plan.in(k, M::FirstCompletionInto, 26, 42);
        plan.in(k, M::CompletedInLastTen, 3, 6);
    }
    // Wave numbers without early copies must show by 9. A later AllOwnShownBy value in the final
    // stretch, such as 36 for 42 stickers, can therefore come only from a number with early
    // copies.
    plan.in(kFinal, M::NonPreviewedShownBy, 0, 9);
    plan.in(1, M::FirstCompletionInto, 25, kAny);
    plan.row(M::DistinctInFirstTen, 4, 5);
    switch (n) {
        case 42:
            plan.in(1, M::AllComeBy, 21).row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 4);
            // The two values agree when the final stretch starts at 291: 326 - 291 + 1 = 36. Early
            // copies of 42 may still stand before 326.
            plan.pin(326, 42).of(42, M::FirstOwnOf, 326).in(kFinal, M::AllOwnShownBy, 36);
            // Here 41 is a position and the 4 in RunsOfLength is a length. Together the goals
            // allow one run of 4, starting at position 41, and nothing longer.
            plan.row(M::LongestRun, 4).of(41, M::RunFrom, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 4).row(M::MaxOpen, 10);
            break;
        case 43:
            plan.in(1, M::AllComeBy, 10).row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 5);
            // The same start of 291 fits here: 325 - 291 + 1 = 35.
            plan.pin(325, 43).of(43, M::FirstOwnOf, 325).in(kFinal, M::AllOwnShownBy, 35);
            plan.row(M::LongestRun, 4).of(338, M::RunFrom, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 3).row(M::MaxOpen, 9);
            // These are the two ends of the shared range 26 to 42, so neither can move outward
            // without widening it.
            plan.in(2, M::FirstCompletionInto, 26).in(3, M::FirstCompletionInto, 42);
            break;
        case 44:
            plan.in(1, M::AllComeBy, 13).row(M::FirstRepeat, 2);
            plan.in(kFinal, M::AllOwnShownBy, 5);
            // The row's only run of 5 has to start at position 305.
            plan.row(M::LongestRun, 5).of(305, M::RunFrom, 5).of(5, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 7).row(M::MaxOpen, 10);
            plan.in(2, M::CompletedInLastTen, 3);
            break;
        case 45:
            plan.in(1, M::AllComeBy, 7).row(M::FirstRepeat, 5);
            plan.in(kFinal, M::AllOwnShownBy, 7);
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 6).row(M::MaxOpen, 11);
            // Both values sit on an edge of their shared ranges, 8 to 28 and 3 to 6.
            plan.in(2, M::AllOwnShownBy, 8).in(3, M::CompletedInLastTen, 6);
            break;
        default:
            break;
    }
}

}  // namespace spawn_layout
