#pragma once

#include <string>
#include <vector>

#include "tools/spawn_layout/RowEvaluation.h"
#include "tools/spawn_layout/RowLayout.h"

namespace spawn_layout {

// The order measures the search can steer. "Into" values count a stretch's first position as 1.
enum class Measure {
    // Whole row.
    FirstRepeat,         // first position whose number came before
    DistinctInFirstTen,  // different numbers in positions 1-10
    DistinctIn,          // different numbers in positions a..b
    ValueAt,             // number at position a
    LongestRun,
    RunsOfAtLeastThree,
    RunsOfExactlyTwo,
    RunsOfExactlyThree,
    RunsOfLength,   // runs of exactly a copies
    AdjacentPairs,  // positions whose next position holds the same number
    WidestOwnGap,   // between consecutive own copies of one number
    WidestCopyGap,  // between consecutive copies of one number
    MaxOpen,
    MaxInTen,   // most copies of one number in ten consecutive positions
    OpenAfter,  // numbers open right after position a
    // One stretch a (a = -1: the final stretch).
    AllOwnShownBy,             // into-position by which every wave number had its first own copy
    AllComeBy,                 // into-position by which every wave number had any copy
    NonPreviewedShownBy,       // as AllOwnShownBy, over numbers without early copies
    PreviewedFirstOwnMax,      // latest first own copy of a number with early copies
    PreviewedFirstOwnMin,      // earliest first own copy of a number with early copies
    FirstCompletionInto,       // first eighth copy of a wave number inside the stretch
    CompletedInLastTen,        // wave numbers whose eighth copy is in the last ten positions
    EarliestLastOwnBeforeEnd,  // distance from the earliest last own copy of a wave number to the
                               // end
    LastOwnInLastTen,          // wave numbers whose last own copy is in the last ten positions
    MaxRunIn,                  // longest run starting in the stretch
    RunsOfLengthIn,            // runs of exactly b copies starting in the stretch
    WidestOwnGapIn,
    FirstOwnIsLowest,       // 1 when the stretch's first own copy is its wave's lowest number
    OpeningSorted,          // 1 when the wave opens in ascending or descending order
    LastPositionCompletes,  // 1 when the stretch's last position is an eighth copy
    FinishBeforeStart,      // 1 when a wave number completes before another one comes
    // One number a.
    FirstCopyOf,
    FirstOwnOf,
    EighthCopyOf,
    ShownRankOf,  // rank of its first own copy among those of its wave
    CountOfIn,    // copies of a in positions b..c
    // One position a.
    RunFrom,     // length of the run that starts at a (0 when none starts there)
    IsEighthAt,  // 1 when position a holds an eighth copy
    // The join of a final stretch (rows whose final stretch was joined).
    JoinHomes,   // numbers whose home would be the grid's last stretch
    JoinHomeOf,  // 1 when number a would have its home there
    JoinTie,     // 1 when some number ties between the grid's last stretch and an earlier one
    // Cross-row checks are handled by the search itself.
};

struct Goal {
    Measure measure;
    int a = 0;
    int b = 0;
    int c = 0;
    int low = 0;
    int high = 0;
    double weight = 1.0;
};

int MeasureValue(const RowLayout& layout, const std::vector<int>& row, const RowEvaluation& eval,
                 const Goal& goal);

// How far a value lies outside the goal's range, times its weight.
double GoalPenalty(const RowLayout& layout, const std::vector<int>& row, const RowEvaluation& eval,
                   const Goal& goal);

std::string Describe(const Goal& goal);

}  // namespace spawn_layout
