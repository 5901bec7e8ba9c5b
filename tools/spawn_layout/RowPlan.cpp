#include "tools/spawn_layout/RowPlan.h"

#include <algorithm>

namespace spawn_layout {

namespace {

constexpr int kFinal = -1;
constexpr int kAny = 9999;

using M = Measure;

class PlanBuilder {
  public:
    explicit PlanBuilder(const RowLayout& layout) : layout_(layout) {}

    // Whole-row measure within [low, high].
    PlanBuilder& row(M m, int low, int high) { return add(m, 0, 0, 0, low, high); }
    PlanBuilder& row(M m, int value) { return add(m, 0, 0, 0, value, value); }
    // Stretch measure (stretch index from 1, or kFinal).
    PlanBuilder& in(int stretch, M m, int low, int high) {
        return add(m, stretch, 0, 0, low, high);
    }
    PlanBuilder& in(int stretch, M m, int value) { return add(m, stretch, 0, 0, value, value); }
    // Measure with one argument (a number or a position).
    PlanBuilder& of(int a, M m, int low, int high) { return add(m, a, 0, 0, low, high); }
    PlanBuilder& of(int a, M m, int value) { return add(m, a, 0, 0, value, value); }
    PlanBuilder& add(M m, int a, int b, int c, int low, int high) {
        goals_.push_back(Goal{m, a, b, c, low, high, 1.0});
        return *this;
    }
    PlanBuilder& pin(int position, int number) {
        pins_.push_back(ListedCopy{position, number});
        return add(M::ValueAt, position, 0, 0, number, number);
    }
    // Every stretch from `from` to `to` (negative `to` counts back from the final stretch).
    PlanBuilder& each(int from, int to, M m, int low, int high) {
        const int last = to < 0 ? layout_.stretchCount + 1 + to : to;
        for (int s = from; s <= last; ++s) {
            in(s, m, low, high);
        }
        return *this;
    }

    RowPlan Build() {
        RowPlan plan;
        plan.goals = std::move(goals_);
        plan.pins = std::move(pins_);
        return plan;
    }

    const RowLayout& layout() const { return layout_; }

  private:
    const RowLayout& layout_;
    std::vector<Goal> goals_;
    std::vector<ListedCopy> pins_;
};

int FirstEarlyIn(const RowLayout& layout, int stretch) {
    for (int p = layout.stretchFirst[stretch]; p <= layout.stretchLast[stretch]; ++p) {
        const int v = layout.listedNumber[p];
        if (v != 0 && layout.waveOfNumber[v] > stretch) {
            return p;
        }
    }
    return 0;
}

bool HasPreviewed(const RowLayout& layout, int stretch) {
    for (int v = layout.waveLow[stretch]; v <= layout.waveHigh[stretch]; ++v) {
        if (layout.hasEarlyCopies[v]) {
            return true;
        }
    }
    return false;
}

int LargestWave(const RowLayout& layout) {
    int largest = 0;
    for (int s = 1; s <= layout.stretchCount; ++s) {
        largest = std::max(largest, layout.waveHigh[s] - layout.waveLow[s] + 1);
    }
    return largest;
}

// Rules every row keeps, and those of every row that follows the wave scheme.
void AddSchemeRules(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    plan.row(M::FirstRepeat, 2, 5).row(M::DistinctInFirstTen, 3, 6).row(M::LongestRun, 1, 6);
    if (layout.irregular) {
        return;
    }
    plan.row(M::DistinctInFirstTen, 3, 5);
    plan.row(M::LongestRun, 1, n == 14 ? 6 : 5);
    plan.in(1, M::MaxRunIn, 1, 4);
    plan.in(1, M::AllComeBy, 6, 23);
    plan.in(1, M::FirstCompletionInto, n == 37 ? 17 : 24, 35);
    for (int k = 2; k < s; ++k) {
        int showBy = 24;
        if (n == 32 && k == 2) {
            showBy = 42;
        } else if (n == 38 && k == 4) {
            showBy = 32;
        }
        plan.in(k, M::AllComeBy, -kAny, showBy);
        plan.in(k, M::FirstCompletionInto, 18, 43);
    }
    plan.in(kFinal, M::AllComeBy, -kAny, 28);
    if (layout.joined) {
        plan.row(M::JoinHomes, 0, 1);
    }
}

// Rows for 8, 15 and 18 stickers.
void AddIrregularRules(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    plan.each(1, kFinal, M::LastOwnInLastTen, 3, kAny);
    plan.each(2, kFinal, M::AllOwnShownBy, 7, 11);
    plan.row(M::LongestRun, 1, 3);
    plan.add(M::DistinctIn, 1, 40, 0, 7, 8);
    switch (n) {
        case 8:
            plan.in(1, M::AllOwnShownBy, 11).in(2, M::AllOwnShownBy, 11);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 6).in(2, M::EarliestLastOwnBeforeEnd, 10);
            plan.row(M::WidestOwnGap, 12).row(M::RunsOfExactlyThree, 5);
            plan.row(M::RunsOfExactlyTwo, 7).row(M::FirstRepeat, 3);
            plan.row(M::DistinctInFirstTen, 3).row(M::MaxOpen, 5);
            for (int v = 1; v <= 3; ++v) {
                plan.of(v, M::EighthCopyOf, 1, 30);
            }
            plan.add(M::CountOfIn, 4, 1, 30, 5, 5);
            plan.of(8, M::FirstCopyOf, 34).of(7, M::FirstCopyOf, 43);
            plan.of(32, M::OpenAfter, 3);
            break;
        case 15:
            plan.in(1, M::AllOwnShownBy, 10).in(2, M::AllOwnShownBy, 7);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 18).in(2, M::EarliestLastOwnBeforeEnd, 11);
            plan.in(3, M::EarliestLastOwnBeforeEnd, 3);
            plan.row(M::WidestOwnGap, 20).row(M::RunsOfExactlyThree, 1);
            plan.row(M::RunsOfExactlyTwo, 14).row(M::FirstRepeat, 3);
            plan.row(M::DistinctInFirstTen, 6).row(M::MaxOpen, 9);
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
            plan.pin(68, 12).of(12, M::FirstCopyOf, 68).row(M::JoinHomes, 0);
            break;
        case 13: {
            const int stretch3[] = {13, 13, 13, 0, 13, 0, 13, 0, 12, 12, 12, 12, 12, 13};
            for (int i = 0; i < 14; ++i) {
                if (stretch3[i] != 0) {
                    plan.pin(91 + i, stretch3[i]);
                }
            }
            break;
        }
        case 14:
            for (int p = 96; p <= 101; ++p) {
                plan.pin(p, 14);
            }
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
    plan.in(1, M::AllOwnShownBy, 7, 12).in(2, M::AllOwnShownBy, 11, 17);
    plan.in(1, M::EarliestLastOwnBeforeEnd, 7, 16).in(2, M::EarliestLastOwnBeforeEnd, 10, 21);
    plan.in(1, M::WidestOwnGapIn, 0, 24).in(2, M::WidestOwnGapIn, 0, 24);
    plan.in(kFinal, M::WidestOwnGapIn, 0, 29);
    plan.row(M::LongestRun, 1, 4).row(M::DistinctInFirstTen, 4, 5);
    if (n != 20) {
        plan.in(kFinal, M::AllOwnShownBy, 8, 13);
    }
    switch (n) {
        case 16:
            plan.in(1, M::AllOwnShownBy, 12).in(kFinal, M::AllOwnShownBy, 13);
            plan.in(2, M::EarliestLastOwnBeforeEnd, 21).in(kFinal, M::EarliestLastOwnBeforeEnd, 4);
            plan.row(M::WidestOwnGap, 16).of(4, M::RunsOfLength, 0);
            plan.row(M::RunsOfAtLeastThree, 5).row(M::RunsOfExactlyTwo, 15);
            plan.row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 4).row(M::MaxOpen, 6);
            plan.pin(91, 16);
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
            plan.pin(129, 14).of(14, M::EighthCopyOf, 129).in(kFinal, M::FirstCompletionInto, 39);
            plan.row(M::JoinHomes, 0);
            break;
        case 20:
            plan.in(2, M::AllOwnShownBy, 17).in(kFinal, M::AllOwnShownBy, 26);
            plan.in(1, M::EarliestLastOwnBeforeEnd, 16).in(kFinal, M::EarliestLastOwnBeforeEnd, 28);
            plan.row(M::WidestOwnGap, 26).of(4, M::RunsOfLength, 1).row(M::LongestRun, 4);
            plan.row(M::RunsOfAtLeastThree, 4).row(M::RunsOfExactlyTwo, 23);
            plan.row(M::FirstRepeat, 4).row(M::MaxOpen, 9);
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
    for (int k = 2; k <= s; ++k) {
        if (HasPreviewed(layout, k) && !(n == 22 && k == 3)) {
            plan.in(k, M::PreviewedFirstOwnMax, 0, 6);
        }
    }
    const int firstEarly = FirstEarlyIn(layout, 2);
    plan.of(firstEarly, M::OpenAfter, 7);
    plan.in(2, M::FirstCompletionInto, firstEarly - 40 + 1, kAny);
    plan.each(1, kFinal, M::AllOwnShownBy, 1, 22);
    plan.each(1, kFinal, M::FirstCompletionInto, 25, kAny);
    plan.each(1, kFinal, M::CompletedInLastTen, 4, 6);
    plan.of(40, M::IsEighthAt, 1).of(88, M::IsEighthAt, 1).of(89, M::IsEighthAt, 1);
    plan.of(90, M::IsEighthAt, 1);
    plan.row(M::LongestRun, 1, 4).row(M::FirstRepeat, 3, 5).row(M::DistinctInFirstTen, 4, 5);
    plan.row(M::MaxOpen, 0, LargestWave(layout));
    // Ranges of each stretch over the five rows.
    plan.in(1, M::AllOwnShownBy, 6, 14).in(1, M::FirstCompletionInto, 25, 33);
    plan.in(1, M::CompletedInLastTen, 4, 5);
    plan.in(2, M::AllOwnShownBy, 7, 22).in(2, M::FirstCompletionInto, 35, 39);
    plan.in(2, M::CompletedInLastTen, 4, 5);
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

// Rows for 26 to 29 stickers.
void AddRowRules26To29(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    plan.row(M::FirstRepeat, 2, 3).row(M::DistinctInFirstTen, 4, 5);
    plan.in(1, M::AllOwnShownBy, 8, 16).in(2, M::AllOwnShownBy, 10, 21);
    plan.in(3, M::AllOwnShownBy, 9, 21).in(4, M::AllOwnShownBy, 10, 32);
    plan.in(kFinal, M::AllOwnShownBy, 4, 8);
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    plan.each(2, kFinal, M::PreviewedFirstOwnMax, 0, 32);
    plan.in(1, M::EarliestLastOwnBeforeEnd, 7, 10);
    plan.each(2, 4, M::EarliestLastOwnBeforeEnd, 8, 32);
    plan.in(kFinal, M::EarliestLastOwnBeforeEnd, 2, 13);
    plan.each(1, 4, M::CompletedInLastTen, 4, 6);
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
            plan.in(kFinal, M::CompletedInLastTen, 3).in(2, M::FinishBeforeStart, 1);
            plan.row(M::WidestOwnGap, 22).row(M::LongestRun, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfExactlyThree, 2).row(M::MaxOpen, 10);
            break;
        case 29:
            plan.in(1, M::AllOwnShownBy, 16).in(3, M::AllOwnShownBy, 21);
            plan.in(4, M::AllOwnShownBy, 10).in(kFinal, M::AllOwnShownBy, 8);
            plan.in(3, M::PreviewedFirstOwnMin, 1);
            plan.in(4, M::EarliestLastOwnBeforeEnd, 8);
            plan.in(2, M::CompletedInLastTen, 6).in(kFinal, M::CompletedInLastTen, 6);
            plan.row(M::WidestOwnGap, 25).row(M::RunsOfExactlyThree, 8).row(M::MaxOpen, 8);
            break;
        default:
            break;
    }
}

// Rows for 30 to 33 stickers.
void AddRowRules30To33(PlanBuilder& plan) {
    const RowLayout& layout = plan.layout();
    const int n = layout.stickerCount;
    const int s = layout.stretchCount;
    plan.in(1, M::AllComeBy, -kAny, 16);
    for (int k = 2; k <= s; ++k) {
        if (!(n == 32 && k == 2)) {
            plan.in(k, M::AllComeBy, -kAny, 23);
        }
        plan.in(k, M::PreviewedFirstOwnMax, 0, (n == 32 && k == s) ? 44 : 27);
    }
    plan.in(1, M::FirstCompletionInto, 26, kAny);
    for (int k = 2; k <= s; ++k) {
        if (n == 32 && k == s) {
            plan.in(k, M::FirstCompletionInto, layout.StretchLength(k) - 31,
                    layout.StretchLength(k) - 19);
        } else {
            plan.in(k, M::FirstCompletionInto, layout.StretchLength(k) - 18, kAny);
        }
        plan.in(k, M::WidestOwnGapIn, 0, (n == 32 && k == s) ? 42 : 31);
    }
    plan.in(1, M::WidestOwnGapIn, 0, 31);
    plan.each(1, kFinal, M::CompletedInLastTen, 3, 7);
    plan.each(1, kFinal, M::OpeningSorted, 0, 0);
    for (int k = 1; k <= s; ++k) {
        const bool lowestFirst = (n == 30 && k == 4) || (n == 32 && k == 3);
        plan.in(k, M::FirstOwnIsLowest, lowestFirst ? 1 : 0);
        int longest = 3;
        if ((n == 32 && k == 3) || (n == 33 && k == 1)) {
            longest = 4;
        } else if (n == 33 && k == 6) {
            longest = 5;
        }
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
            plan.in(2, M::AllComeBy, 42).pin(82, 12).of(12, M::FirstCopyOf, 82);
            plan.add(M::CountOfIn, 12, 82, 90, 5, 5);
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
    const int shownHigh[] = {0, 0, 18, 24, 18, 23, 24};
    const int completedLow[] = {0, 17, 22, 27, 27, 33, 22};
    const int completedHigh[] = {0, 31, 43, 39, 41, 41, 36};
    const int lastTenLow[] = {0, 3, 3, 4, 4, 4, 4};
    const int lastTenHigh[] = {0, 5, 6, 5, 6, 6, 5};
    for (int k = 1; k <= 6; ++k) {
        if (k >= 2) {
            plan.in(k, M::AllOwnShownBy, shownLow[k], shownHigh[k]);
        }
        plan.in(k, M::FirstCompletionInto, completedLow[k], completedHigh[k]);
        plan.in(k, M::CompletedInLastTen, lastTenLow[k], lastTenHigh[k]);
    }
    switch (n) {
        case 34:
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 12).in(1, M::FirstCompletionInto, 30);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 11).row(M::WidestOwnGap, 26);
            plan.row(M::MaxOpen, 8);
            plan.in(2, M::AllOwnShownBy, 9).in(4, M::AllOwnShownBy, 10).in(6, M::AllOwnShownBy, 24);
            plan.in(2, M::FirstCompletionInto, 22).in(3, M::FirstCompletionInto, 39);
            plan.in(4, M::FirstCompletionInto, 27);
            plan.in(3, M::CompletedInLastTen, 4).in(5, M::CompletedInLastTen, 4);
            plan.pin(264, 34).pin(268, 34).of(34, M::FirstOwnOf, 264);
            break;
        case 35:
            plan.of(1, M::ValueAt, 4).row(M::FirstRepeat, 5).row(M::DistinctInFirstTen, 5);
            plan.in(1, M::AllComeBy, 7).in(1, M::FirstCompletionInto, 25);
            plan.row(M::LongestRun, 4).row(M::RunsOfAtLeastThree, 10).row(M::WidestOwnGap, 24);
            plan.row(M::MaxOpen, 8);
            plan.in(2, M::AllOwnShownBy, 18).in(5, M::AllOwnShownBy, 10);
            plan.in(4, M::FirstCompletionInto, 41);
            plan.in(6, M::FirstCompletionInto, 22);
            plan.in(3, M::CompletedInLastTen, 5);
            plan.in(5, M::CompletedInLastTen, 6);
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
            plan.pin(1, 5).row(M::FirstRepeat, 3).row(M::DistinctInFirstTen, 3);
            plan.in(1, M::AllComeBy, 23).in(1, M::FirstCompletionInto, 17);
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 6).row(M::WidestOwnGap, 26);
            plan.row(M::MaxOpen, 10);
            plan.in(3, M::AllOwnShownBy, 24).in(5, M::AllOwnShownBy, 23);
            plan.in(2, M::FirstCompletionInto, 43).in(5, M::FirstCompletionInto, 41);
            plan.in(1, M::CompletedInLastTen, 3).in(2, M::CompletedInLastTen, 6);
            plan.in(4, M::CompletedInLastTen, 6).in(6, M::CompletedInLastTen, 5);
            plan.pin(17, 5).of(5, M::EighthCopyOf, 17);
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
    for (int k = 2; k <= s; ++k) {
        plan.in(k, M::AllOwnShownBy, 6, 36);
        if (!(n == 38 && k == 4)) {
            plan.in(k, M::AllComeBy, -kAny, 20);
        }
    }
    for (int k = 1; k <= s; ++k) {
        plan.in(k, M::CompletedInLastTen, 3, 6);
        if (!(n == 38 && k == 5)) {
            plan.in(k, M::LastPositionCompletes, 1);
        }
        if (k >= 2 && layout.StretchLength(k) == 50) {
            plan.in(k, M::FirstCompletionInto, 21, 41);
        }
    }
    // Ranges of stretches 1 to 6 over the rows (stretch 6 over 39-41 only).
    struct StretchRanges {
        int shown[2], come[2], completed[2], lastTen[2];
    };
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
    if (n != 40) {
        plan.row(M::LongestRun, 1, 4);
    }
    if (n != 38) {
        plan.of(n, M::EighthCopyOf, 0, layout.stretchFirst[s] + 21);
    }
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
            plan.in(5, M::AllOwnShownBy, 36).in(5, M::AllComeBy, 14);
            plan.in(5, M::FirstCompletionInto, 40);
            plan.in(6, M::AllOwnShownBy, 11).in(6, M::FirstCompletionInto, 21);
            lastStretch(6, 3, 14, 4);
            break;
        case 40:
            plan.of(1, M::ValueAt, 2).row(M::FirstRepeat, 4).row(M::DistinctInFirstTen, 4);
            plan.in(1, M::AllComeBy, 12).in(1, M::FirstCompletionInto, 30);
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
    for (int k = 2; k < s; ++k) {
        plan.in(k, M::AllOwnShownBy, 8, 28);
        plan.in(k, M::FirstCompletionInto, 26, 42);
        plan.in(k, M::CompletedInLastTen, 3, 6);
    }
    plan.in(kFinal, M::NonPreviewedShownBy, 0, 9);
    plan.in(1, M::FirstCompletionInto, 25, kAny);
    plan.row(M::DistinctInFirstTen, 4, 5);
    switch (n) {
        case 42:
            plan.in(1, M::AllComeBy, 21).row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 4);
            plan.pin(326, 42).of(42, M::FirstOwnOf, 326).in(kFinal, M::AllOwnShownBy, 36);
            plan.row(M::LongestRun, 4).of(41, M::RunFrom, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 4).row(M::MaxOpen, 10);
            break;
        case 43:
            plan.in(1, M::AllComeBy, 10).row(M::FirstRepeat, 2).row(M::DistinctInFirstTen, 5);
            plan.pin(325, 43).of(43, M::FirstOwnOf, 325).in(kFinal, M::AllOwnShownBy, 35);
            plan.row(M::LongestRun, 4).of(338, M::RunFrom, 4).of(4, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 3).row(M::MaxOpen, 9);
            plan.in(2, M::FirstCompletionInto, 26).in(3, M::FirstCompletionInto, 42);
            break;
        case 44:
            plan.in(1, M::AllComeBy, 13).row(M::FirstRepeat, 2);
            plan.in(kFinal, M::AllOwnShownBy, 5);
            plan.row(M::LongestRun, 5).of(305, M::RunFrom, 5).of(5, M::RunsOfLength, 1);
            plan.row(M::RunsOfAtLeastThree, 7).row(M::MaxOpen, 10);
            plan.in(2, M::CompletedInLastTen, 3);
            break;
        case 45:
            plan.in(1, M::AllComeBy, 7).row(M::FirstRepeat, 5);
            plan.in(kFinal, M::AllOwnShownBy, 7);
            plan.row(M::LongestRun, 3).row(M::RunsOfAtLeastThree, 6).row(M::MaxOpen, 11);
            plan.in(2, M::AllOwnShownBy, 8).in(3, M::CompletedInLastTen, 6);
            break;
        default:
            break;
    }
}

}  // namespace

RowPlan PlanFor(const RowLayout& layout) {
    PlanBuilder plan(layout);
    AddSchemeRules(plan);
    const int n = layout.stickerCount;
    if (layout.irregular) {
        AddIrregularRules(plan);
    } else if (n <= 14) {
        AddShortRowRules(plan);
    } else if (n <= 20) {
        AddRowRules16To20(plan);
    } else if (n <= 25) {
        AddRowRules21To25(plan);
    } else if (n <= 29) {
        AddRowRules26To29(plan);
    } else if (n <= 33) {
        AddRowRules30To33(plan);
    } else if (n <= 37) {
        AddRowRules34To37(plan);
    } else if (n <= 41) {
        AddRowRules38To41(plan);
    } else {
        AddRowRules42To45(plan);
    }
    return plan.Build();
}

}  // namespace spawn_layout
