/*
 * Turns a sticker count into the requirements its row must meet, written as calls on a plan
 * builder. Each function adds what its rows share, if anything, and then switches on the count for
 * the figures of a single row; a count without a case keeps just the shared part. Pins and
 * measures act differently downstream: the annealer fixes a pinned number in place before it
 * starts, while a measure becomes a goal that costs penalty while it is missed. A pin must
 * therefore name a free position in the number's own stretch, or the annealer throws.
 */
#include "tools/spawn_layout/PlanBuilder.h"

#include <algorithm>

namespace spawn_layout {

namespace {
using M = Measure;
}  // namespace

// Rows for 8, 15 and 18 stickers.
void AddIrregularRules(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    // kAny leaves the upper end open, so this asks for at least 3 in each stretch and sets no
    // ceiling.
    plan.each(1, kFinal, M::LastOwnInLastTen, 3, kAny);
    plan.each(2, kFinal, M::AllOwnShownBy, 7, 11);
    // Capping runs at three lets the counts of twos and threes below settle the whole run profile.
    // With 8 stickers the row has 64 copies: five threes take 15 and seven twos take 14, which
    // leaves 35 single copies.
    plan.row(M::LongestRun, 1, 3);
    plan.add(M::DistinctIn, 1, 40, 0, 7, 8);
    switch (n) {
        case 8:
            plan.in(1, M::AllOwnShownBy, 11).in(2, M::AllOwnShownBy, 11);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 6).in(2, M::EarliestLastOwnBeforeEnd, 10);
            plan.row(M::WidestOwnGap, 12).row(M::RunsOfExactlyThree, 5);
            plan.row(M::RunsOfExactlyTwo, 7).row(M::FirstRepeat, 3);
            plan.row(M::DistinctInFirstTen, 3).row(M::MaxOpen, 5);
            // Numbers 1 to 3 must be finished by position 30, which takes 24 of the first 30
            // places. The lower bound of 1 matters because the evaluation uses 0 for "none".
            for (int v = 1; v <= 3; ++v) {
                plan.of(v, M::EighthCopyOf, 1, 30);
            }
            // Exactly five copies of 4 in positions 1 to 30. With the 24 copies above that makes
            // 29, so a single place is left over, and it can only go to 5 or 6 because 8 starts at
            // 34 and 7 at 43.
            plan.add(M::CountOfIn, 4, 1, 30, 5, 5);
            plan.of(8, M::FirstCopyOf, 34).of(7, M::FirstCopyOf, 43);
            // For this goal the first argument is a position, not a number. After 32, numbers 1 to
            // 3 are closed and 7 and 8 have not begun, so an open count of 3 means that 4, 5 and 6
            // are all under way.
            plan.of(32, M::OpenAfter, 3);
            break;
        case 15:
            plan.in(1, M::AllOwnShownBy, 10).in(2, M::AllOwnShownBy, 7);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 18).in(2, M::EarliestLastOwnBeforeEnd, 11);
            plan.in(3, M::EarliestLastOwnBeforeEnd, 3);
            plan.row(M::WidestOwnGap, 20).row(M::RunsOfExactlyThree, 1);
            plan.row(M::RunsOfExactlyTwo, 14).row(M::FirstRepeat, 3);
            plan.row(M::DistinctInFirstTen, 6).row(M::MaxOpen, 9);
            // Counts the numbers that have appeared but still lack their eighth copy once
            // positions 50 and 100 are filled.
            plan.of(50, M::OpenAfter, 2).of(100, M::OpenAfter, 4);
            break;
        case 18:
            plan.in(1, M::AllOwnShownBy, 15);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 6, 18)
                .in(2, M::EarliestLastOwnBeforeEnd, 10, 11);
            plan.in(3, M::EarliestLastOwnBeforeEnd, 8);
            plan.row(M::WidestOwnGap, 21).row(M::RunsOfExactlyThree, 3);
            plan.row(M::RunsOfExactlyTwo, 11).row(M::FirstRepeat, 2);
            plan.row(M::DistinctInFirstTen, 4).row(M::MaxOpen, 8);
            plan.of(50, M::OpenAfter, 2).of(100, M::OpenAfter, 2);
            break;
        default:
            break;
    }
}

// Rows for 11 to 14 stickers.
void AddShortRowRules(PlanBuilder& plan) {
    switch (plan.layout().stickerCount) {
        case 11:
            plan.pin(1, 2).pin(2, 2);
            plan.in(1, M::FirstCompletionInto, 35);
            break;
        case 12:
            // The pin alone would still allow an earlier 12 elsewhere; the first copy goal rules
            // that out, so both are needed.
            plan.pin(68, 12).of(12, M::FirstCopyOf, 68).row(M::JoinHomes, 0);
            break;
        case 13: {
            // Covers positions 91 to 104, the end of a row of 8 * 13 = 104. A 0 is no number but a
            // gap left to the annealer, here at 94, 96 and 98. Six copies of 13 and five of 12 are
            // pinned, and each one uses up an own copy of its number.
            const int stretch3[] = {13, 13, 13, 0, 13, 0, 13, 0, 12, 12, 12, 12, 12, 13};
            for (int i = 0; i < 14; ++i) {
                if (stretch3[i] != 0) {
                    plan.pin(91 + i, stretch3[i]);
                }
            }
            break;
        }
        case 14:
            // Six pins make a block of 14 from 96 to 101, but they say nothing about its
            // neighbours.
            for (int p = 96; p <= 101; ++p) {
                plan.pin(p, 14);
            }
            // A run length is recorded at the position where the run starts, so asking for 6 from
            // 96 also keeps 14 out of 95 and 102. The longest run goal then stops any other number
            // from forming a longer block.
            plan.of(96, M::RunFrom, 6).row(M::LongestRun, 6);
            break;
        default:
            break;
    }
}

// Rows for 16, 17, 19 and 20 stickers.
void AddRowRules16To20(PlanBuilder& plan) {
    const int n = plan.layout().stickerCount;
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    plan.each(1, kFinal, M::LastOwnInLastTen, 4, kAny);
    // These ranges span the rows handled here, and the cases below then name the exact figure for
    // one row, often an end of the range. For stretch 1 that is 12 with 16 stickers and 7 with 17.
    // When a figure in a case changes, check that it still lies inside its range, or the two goals
    // can never both hold.
    plan.in(1, M::AllOwnShownBy, 7, 12).in(2, M::AllOwnShownBy, 11, 17);
    plan.in(1, M::EarliestLastOwnBeforeEnd, 7, 16).in(2, M::EarliestLastOwnBeforeEnd, 10, 21);
    plan.in(1, M::WidestOwnGapIn, 0, 24).in(2, M::WidestOwnGapIn, 0, 24);
    plan.in(kFinal, M::WidestOwnGapIn, 0, 29);
    plan.row(M::LongestRun, 1, 4).row(M::DistinctInFirstTen, 4, 5);
    // The row of 20 asks for 26 in its final stretch, far outside 8 to 13, so it must not receive
    // this range.
    if (n != 20) {
        plan.in(kFinal, M::AllOwnShownBy, 8, 13);
    }
    switch (n) {
        case 16:
            plan.in(1, M::AllOwnShownBy, 12).in(kFinal, M::AllOwnShownBy, 13);
            plan.in(2, M::EarliestLastOwnBeforeEnd, 21).in(kFinal, M::EarliestLastOwnBeforeEnd, 4);
            // The 4 is a run length here, not a sticker number: no run of exactly four. The first
            // argument of such a call takes its meaning from the measure.
            plan.row(M::WidestOwnGap, 16).of(4, M::RunsOfLength, 0);
            plan.row(M::RunsOfAtLeastThree, 5).row(M::RunsOfExactlyTwo, 15);
            plan.row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 4).row(M::MaxOpen, 6);
            plan.pin(91, 16);
            // Five numbers have to finish within the five positions 124 to 128, the last of a row
            // of 128. Since each position can hold just one eighth copy, those places are shared
            // out one to each number, in any order.
            for (int v = 12; v <= 16; ++v) {
                plan.of(v, M::EighthCopyOf, 124, 128);
            }
            break;
        case 17:
            plan.in(1, M::AllOwnShownBy, 7).in(kFinal, M::AllOwnShownBy, 8);
            plan.in(2, M::EarliestLastOwnBeforeEnd, 10).in(kFinal, M::EarliestLastOwnBeforeEnd, 7);
            plan.row(M::WidestOwnGap, 22).of(4, M::RunsOfLength, 0);
            plan.row(M::RunsOfAtLeastThree, 2).row(M::RunsOfExactlyTwo, 22);
            plan.row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 5).row(M::MaxOpen, 6);
            break;
        case 19:
            plan.in(2, M::AllOwnShownBy, 11);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 7).in(kFinal, M::EarliestLastOwnBeforeEnd, 23);
            plan.row(M::WidestOwnGap, 29).of(4, M::RunsOfLength, 1).row(M::LongestRun, 4);
            plan.row(M::RunsOfAtLeastThree, 4).row(M::RunsOfExactlyTwo, 17);
            plan.row(M::FirstRepeat, 3).row(M::MaxOpen, 8);
            // Pinning 14 at 129 and asking for its eighth copy there means the other seven must
            // all come earlier.
            plan.pin(129, 14).of(14, M::EighthCopyOf, 129).in(kFinal, M::FirstCompletionInto, 39);
            plan.row(M::JoinHomes, 0);
            break;
        case 20:
            plan.in(2, M::AllOwnShownBy, 17).in(kFinal, M::AllOwnShownBy, 26);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 16).in(kFinal, M::EarliestLastOwnBeforeEnd, 28);
            plan.row(M::WidestOwnGap, 26).of(4, M::RunsOfLength, 1).row(M::LongestRun, 4);
            plan.row(M::RunsOfAtLeastThree, 4).row(M::RunsOfExactlyTwo, 23);
            plan.row(M::FirstRepeat, 4).row(M::MaxOpen, 9);
            // The goal concerns own copies, so copies of 20 listed in an earlier stretch may still
            // precede 116. The count covers 151 to 160, the last ten positions of a row of 160,
            // and wants exactly four.
            plan.pin(116, 20).of(20, M::FirstOwnOf, 116).add(M::CountOfIn, 20, 151, 160, 4, 4);
            plan.pin(132, 17).of(17, M::EighthCopyOf, 132).in(kFinal, M::FirstCompletionInto, 42);
            plan.row(M::JoinHomes, 1).of(20, M::JoinHomeOf, 1).row(M::JoinTie, 1);
            break;
        default:
            break;
    }
}

// Rows for 21 to 25 stickers.
void AddRowRules21To25(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    // Starts at 2 because the first stretch has no stretch before it. With 22 stickers stretch 3
    // is left out of this bound; that row's own case sets the first own copy of 12 at 109 instead.
    for (int k = 2; k <= s; ++k) {
        if (HasPreviewed(layout, k) && !(n == 22 && k == 3)) {
            plan.in(k, M::PreviewedFirstOwnMax, 0, 6);
        }
    }
    const int firstEarly = FirstEarlyIn(layout, 2);
    plan.of(firstEarly, M::OpenAfter, 7);
    // Turns a row position into a place within stretch 2, taking 40 as the end of stretch 1, and
    // moves one further. An early copy at 70 gives a lower bound of 31. The 40 is written out, so
    // it has to change if the first stretch ever gets another length.
    plan.in(2, M::FirstCompletionInto, firstEarly - 40 + 1, kAny);
    plan.each(1, kFinal, M::AllOwnShownBy, 1, 22);
    plan.each(1, kFinal, M::FirstCompletionInto, 25, kAny);
    plan.each(1, kFinal, M::CompletedInLastTen, 4, 6);
    // The value 1 stands for yes: some number must receive its eighth copy at exactly this
    // position.
    plan.of(40, M::IsEighthAt, 1).of(88, M::IsEighthAt, 1).of(89, M::IsEighthAt, 1);
    plan.of(90, M::IsEighthAt, 1);
    plan.row(M::LongestRun, 1, 4).row(M::FirstRepeat, 3, 5).row(M::DistinctInFirstTen, 4, 5);
    // This ceiling follows the layout, while the cases below set the exact peak for each row.
    plan.row(M::MaxOpen, 0, LargestWave(layout));
    // Ranges of each stretch over the five rows.
    plan.in(1, M::AllOwnShownBy, 6, 14).in(1, M::FirstCompletionInto, 25, 33);
    plan.in(1, M::CompletedInLastTen, 4, 5);
    plan.in(2, M::AllOwnShownBy, 7, 22).in(2, M::FirstCompletionInto, 35, 39);
    plan.in(2, M::CompletedInLastTen, 4, 5);
    // The row of 21 gets exact figures because its 54 lies far outside the 32 to 39 shared by the
    // final stretches of the other rows. It also gets no separate goals for stretch 3.
    if (n == 21) {
        plan.in(kFinal, M::AllOwnShownBy, 16).in(kFinal, M::FirstCompletionInto, 54);
        plan.in(kFinal, M::CompletedInLastTen, 5);
    } else {
        plan.in(3, M::AllOwnShownBy, 11, 21).in(3, M::FirstCompletionInto, 27, 41);
        plan.in(3, M::CompletedInLastTen, 4, 5);
        plan.in(kFinal, M::AllOwnShownBy, 14, 20).in(kFinal, M::FirstCompletionInto, 32, 39);
        plan.in(kFinal, M::CompletedInLastTen, 4, 6);
    }
    switch (n) {
        case 21:
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 1).row(M::AdjacentPairs, 23);
            plan.row(M::WidestCopyGap, 32).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 5);
            plan.row(M::MaxOpen, 10);
            plan.in(1, M::AllOwnShownBy, 6).in(1, M::CompletedInLastTen, 4);
            plan.in(2, M::FirstCompletionInto, 35);
            plan.row(M::JoinHomes, 1).of(18, M::JoinHomeOf, 1).row(M::JoinTie, 1);
            break;
        case 22:
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 4).row(M::AdjacentPairs, 23);
            plan.row(M::WidestCopyGap, 31).row(M::FirstRepeat, 4).row(M::DistinctInFirstTen, 5);
            plan.row(M::MaxOpen, 7);
            plan.pin(109, 12).of(12, M::FirstOwnOf, 109).of(12, M::ShownRankOf, 7);
            // Three numbers share the ranks 1 to 3, which leaves their order among themselves
            // open.
            plan.of(16, M::ShownRankOf, 1, 3).of(17, M::ShownRankOf, 1, 3);
            plan.of(18, M::ShownRankOf, 1, 3);
            plan.in(2, M::FirstCompletionInto, 39);
            plan.in(2, M::CompletedInLastTen, 4).in(3, M::FirstCompletionInto, 41);
            plan.in(3, M::CompletedInLastTen, 4).in(kFinal, M::FirstCompletionInto, 32);
            plan.in(kFinal, M::CompletedInLastTen, 4);
            break;
        case 23:
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 8).row(M::AdjacentPairs, 43);
            plan.row(M::WidestCopyGap, 30).row(M::FirstRepeat, 5).row(M::DistinctInFirstTen, 5);
            plan.row(M::MaxOpen, 7);
            plan.of(16, M::ShownRankOf, 1, 3).of(18, M::ShownRankOf, 1, 3);
            plan.in(1, M::FirstCompletionInto, 25).in(2, M::AllOwnShownBy, 7);
            plan.in(2, M::CompletedInLastTen, 5).in(3, M::AllOwnShownBy, 11);
            plan.in(3, M::CompletedInLastTen, 5).in(kFinal, M::AllOwnShownBy, 20);
            plan.in(kFinal, M::FirstCompletionInto, 39);
            break;
        case 24:
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 8).row(M::AdjacentPairs, 41);
            plan.row(M::WidestCopyGap, 24).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 4);
            plan.row(M::MaxOpen, 7);
            plan.in(1, M::AllOwnShownBy, 14).in(1, M::FirstCompletionInto, 33);
            plan.in(2, M::AllOwnShownBy, 22);
            plan.in(3, M::AllOwnShownBy, 21).in(3, M::FirstCompletionInto, 27);
            plan.row(M::JoinHomes, 0);
            break;
        case 25:
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 6).row(M::AdjacentPairs, 27);
            plan.row(M::WidestCopyGap, 35).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 5);
            plan.row(M::MaxOpen, 8);
            plan.in(1, M::CompletedInLastTen, 5).in(kFinal, M::AllOwnShownBy, 14);
            plan.in(kFinal, M::CompletedInLastTen, 6);
            plan.row(M::JoinHomes, 0);
            break;
        default:
            break;
    }
}

}  // namespace spawn_layout
