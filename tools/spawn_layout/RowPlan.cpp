/*
 * Turns a row's layout into the goals its search must meet. PlanFor feeds one PlanBuilder with the
 * shared rules, then with one further set picked by the irregular flag or the sticker count, and
 * returns what Build gives. The small helpers only read the layout.
 */
#include "tools/spawn_layout/PlanBuilder.h"

#include <algorithm>

namespace spawn_layout {

namespace {
using M = Measure;
}  // namespace

// Late copies belong to an earlier wave and own copies are listed as 0, so both are passed over.
// Returning 0 can mean "none" because positions count from 1.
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
    // Covers the stretches strictly between the first and the final one: with 4 stretches k is 2
    // and 3, with 2 the loop does not run.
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

RowPlan PlanFor(const RowLayout& layout) {
    PlanBuilder plan(layout);
    AddSchemeRules(plan);
    const int n = layout.stickerCount;
    // Tested first, so an irregular row is not sorted by its count. The bounds below must stay
    // ascending, since each branch relies on the earlier ones failing: 30 fails n <= 29 and takes
    // the 30 to 33 set.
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
