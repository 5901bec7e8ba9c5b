/*
 * Turns one goal into a number and then into a penalty for a row. GoalPenalty asks MeasureValue
 * for the value; MeasureValue answers whole-row, single-number, single-position and join measures
 * itself and hands the rest to StretchMeasure. Most figures come ready-made from the
 * RowEvaluation, so it must belong to the same row and layout as the other arguments. Positions,
 * stretches and numbers all count from 1, and the meaning of a goal's a, b and c depends on its
 * measure.
 */
#include "tools/spawn_layout/LayoutGoal.h"

#include <algorithm>
#include <climits>

namespace spawn_layout {

namespace {

// Start value for minima, above the positions they compare. It is returned when nothing qualifies,
// so it misses a goal with an ordinary upper limit but passes one whose upper limit is 9999.
constexpr int kNone = 9999;

int StretchIndex(const RowLayout& layout, int a) {
    // Only negative arguments mean the final stretch; 0 is passed through unchanged.
    return a < 0 ? layout.stretchCount : a;
}

int Into(const RowLayout& layout, int stretch, int position) {
    // In a stretch starting at 31, position 40 gives 10. A position before the stretch gives 0 or
    // less, as an early copy does.
    return position - layout.stretchFirst[stretch] + 1;
}

int RunsWithLength(const RowEvaluation& eval, int length, int first, int last) {
    int count = 0;
    for (const Run& run : eval.runs) {
        // A run belongs to the range it starts in and keeps its full length, even where it crosses
        // the end of the range.
        if (run.start >= first && run.start <= last && run.length == length) {
            ++count;
        }
    }
    return count;
}

int StretchMeasure(const RowLayout& layout, const std::vector<int>& row, const RowEvaluation& eval,
                   const Goal& goal) {
    const int s = StretchIndex(layout, goal.a);
    const int first = layout.stretchFirst[s];
    const int last = layout.stretchLast[s];
    const int low = layout.waveLow[s];
    const int high = layout.waveHigh[s];
    switch (goal.measure) {
        case Measure::AllOwnShownBy: {
            // Starting from INT_MIN rather than 0 keeps a result of zero or below intact.
            int latest = INT_MIN;
            for (int v = low; v <= high; ++v) {
                latest = std::max(latest, Into(layout, s, eval.firstOwn[v]));
            }
            return latest;
        }
        // Any copy counts here, so if every wave number already came before the stretch, the
        // result is 0 or negative. Goals that only want a ceiling therefore need a negative lower
        // limit.
        case Measure::AllComeBy: {
            int latest = INT_MIN;
            for (int v = low; v <= high; ++v) {
                latest = std::max(latest, Into(layout, s, eval.firstCopy[v]));
            }
            return latest;
        }
        case Measure::NonPreviewedShownBy: {
            // Stays 0 when every number of the wave has early copies, so a range starting at 0
            // accepts such a wave.
            int latest = 0;
            for (int v = low; v <= high; ++v) {
                if (!layout.hasEarlyCopies[v]) {
                    latest = std::max(latest, Into(layout, s, eval.firstOwn[v]));
                }
            }
            return latest;
        }
        case Measure::PreviewedFirstOwnMax: {
            int latest = 0;
            for (int v = low; v <= high; ++v) {
                if (layout.hasEarlyCopies[v]) {
                    latest = std::max(latest, Into(layout, s, eval.firstOwn[v]));
                }
            }
            return latest;
        }
        case Measure::PreviewedFirstOwnMin: {
            // With no early copies in the wave this stays 9999, unlike the matching maximum, which
            // stays 0.
            int earliest = kNone;
            for (int v = low; v <= high; ++v) {
                if (layout.hasEarlyCopies[v]) {
                    earliest = std::min(earliest, Into(layout, s, eval.firstOwn[v]));
                }
            }
            return earliest;
        }
        case Measure::FirstCompletionInto: {
            int earliest = kNone;
            for (int v = low; v <= high; ++v) {
                const int e = eval.eighthCopy[v];
                // Eighth copies outside the stretch are ignored. If no wave number completes
                // inside, the result is 9999.
                if (e >= first && e <= last) {
                    earliest = std::min(earliest, Into(layout, s, e));
                }
            }
            return earliest;
        }
        case Measure::CompletedInLastTen: {
            int count = 0;
            for (int v = low; v <= high; ++v) {
                const int e = eval.eighthCopy[v];
                // Both ends count: for a stretch ending at 60 this covers 51 to 60.
                if (e >= last - 9 && e <= last) {
                    ++count;
                }
            }
            return count;
        }
        case Measure::EarliestLastOwnBeforeEnd: {
            int earliest = kNone;
            for (int v = low; v <= high; ++v) {
                earliest = std::min(earliest, eval.lastOwn[v]);
            }
            // A number whose last own copy stands at 50 in a stretch ending at 60 gives 10; 0
            // would mean that every wave number has its last own copy at the end or later.
            return last - earliest;
        }
        case Measure::LastOwnInLastTen: {
            int count = 0;
            for (int v = low; v <= high; ++v) {
                // There is no upper bound, so a last own copy beyond the end of the stretch would
                // count as well.
                if (eval.lastOwn[v] >= last - 9) {
                    ++count;
                }
            }
            return count;
        }
        case Measure::MaxRunIn: {
            int longest = 0;
            for (const Run& run : eval.runs) {
                if (run.start >= first && run.start <= last) {
                    longest = std::max(longest, run.length);
                }
            }
            return longest;
        }
        case Measure::RunsOfLengthIn:
            return RunsWithLength(eval, goal.b, first, last);
        case Measure::WidestOwnGapIn:
            return eval.widestOwnGapIn[s];
        case Measure::FirstOwnIsLowest:
            for (int p = first; p <= last; ++p) {
                // Zero in listedNumber marks a position left for an own copy. The first such
                // position decides the result, whatever listed copies stand before it.
                if (layout.listedNumber[p] == 0) {
                    return row[p] == low ? 1 : 0;
                }
            }
            return 0;
        case Measure::OpeningSorted: {
            std::vector<std::pair<int, int>> opening;
            for (int v = low; v <= high; ++v) {
                opening.emplace_back(eval.firstOwn[v], v);
            }
            // Pairs sort by position first, which leaves the numbers in order of appearance. First
            // own copies of 1, 2 and 3 at positions 3, 1 and 5 give the order 2, 1, 3, which is
            // neither ascending nor descending, so the result is 0.
            std::sort(opening.begin(), opening.end());
            bool ascending = true;
            bool descending = true;
            for (size_t i = 1; i < opening.size(); ++i) {
                ascending = ascending && opening[i].second > opening[i - 1].second;
                descending = descending && opening[i].second < opening[i - 1].second;
            }
            // A wave of one number has no neighbours to compare, so both flags stay true and it
            // counts as sorted.
            return (ascending || descending) ? 1 : 0;
        }
        case Measure::LastPositionCompletes:
            return eval.eighthCopy[row[last]] == last ? 1 : 0;
        case Measure::FinishBeforeStart: {
            int earliestFinish = kNone;
            int latestStart = 0;
            for (int v = low; v <= high; ++v) {
                earliestFinish = std::min(earliestFinish, eval.eighthCopy[v]);
                latestStart = std::max(latestStart, eval.firstCopy[v]);
            }
            // Both sides are row positions, so no conversion is needed. A number cannot complete
            // before its own first copy, so a result of 1 involves two different numbers.
            return earliestFinish < latestStart ? 1 : 0;
        }
        // Measures handled by neither switch end here as 0, so a new Measure without a case can
        // pass unnoticed when its goal allows 0.
        default:
            return 0;
    }
}

// Counts of a number in the stretches before the final one, in the final stretch's first grid
// stretch and in the grid's last stretch, for the home-stretch rule.
struct JoinCounts {
    int earlierBest = 0;
    int inFirstPart = 0;
    int inLastPart = 0;
};

JoinCounts CountsForJoin(const RowLayout& layout, const RowEvaluation& eval, int v) {
    JoinCounts counts;
    for (int s = 1; s < layout.stretchCount; ++s) {
        // Takes the best single earlier stretch, not the sum over them.
        counts.earlierBest = std::max(counts.earlierBest, layout.copiesInStretch[v][s]);
    }
    counts.inLastPart = eval.copiesInJoinPart[v];
    // The final stretch's count covers both parts, so the first part is what remains: 5 copies
    // with 3 in the last part leave 2.
    counts.inFirstPart = layout.copiesInStretch[v][layout.stretchCount] - counts.inLastPart;
    return counts;
}

bool HomedInLastPart(const JoinCounts& c) {
    // Both comparisons are strict, so a tie gives no home in the last part. With an earlier best
    // of 3, 2 in the first part and 3 in the last, this is false and TiesLastPart is true.
    return c.inLastPart > c.earlierBest && c.inLastPart > c.inFirstPart;
}

bool TiesLastPart(const JoinCounts& c) {
    const int best = std::max(c.earlierBest, c.inFirstPart);
    // The test for zero keeps a number without copies in any part from counting as a tie.
    return c.inLastPart > 0 && c.inLastPart == best;
}

}  // namespace

int MeasureValue(const RowLayout& layout, const std::vector<int>& row, const RowEvaluation& eval,
                 const Goal& goal) {
    switch (goal.measure) {
        case Measure::FirstRepeat:
            return eval.firstRepeat;
        case Measure::DistinctInFirstTen:
            return eval.distinctInFirstTen;
        case Measure::DistinctIn: {
            // Indexed directly by number, so entries must lie between 0 and the sticker count.
            std::vector<bool> seen(layout.stickerCount + 1, false);
            int distinct = 0;
            for (int p = goal.a; p <= goal.b; ++p) {
                if (!seen[row[p]]) {
                    seen[row[p]] = true;
                    ++distinct;
                }
            }
            return distinct;
        }
        case Measure::ValueAt:
            return row[goal.a];
        case Measure::LongestRun: {
            int longest = 0;
            for (const Run& run : eval.runs) {
                longest = std::max(longest, run.length);
            }
            return longest;
        }
        case Measure::RunsOfAtLeastThree: {
            int count = 0;
            for (const Run& run : eval.runs) {
                count += run.length >= 3 ? 1 : 0;
            }
            return count;
        }
        case Measure::RunsOfExactlyTwo:
            return RunsWithLength(eval, 2, 1, layout.length);
        case Measure::RunsOfExactlyThree:
            return RunsWithLength(eval, 3, 1, layout.length);
        case Measure::RunsOfLength:
            return RunsWithLength(eval, goal.a, 1, layout.length);
        case Measure::AdjacentPairs: {
            int pairs = 0;
            for (const Run& run : eval.runs) {
                // A run of k copies holds k - 1 neighbouring pairs: runs of 3 and 2 add up to 3.
                pairs += run.length - 1;
            }
            return pairs;
        }
        case Measure::WidestOwnGap:
            return eval.widestOwnGap;
        case Measure::WidestCopyGap:
            return eval.widestCopyGap;
        case Measure::MaxOpen:
            return eval.maxOpen;
        case Measure::MaxInTen:
            return eval.maxInTen;
        case Measure::OpenAfter:
            return eval.openAfter[goal.a];
        case Measure::FirstCopyOf:
            return eval.firstCopy[goal.a];
        case Measure::FirstOwnOf:
            return eval.firstOwn[goal.a];
        case Measure::EighthCopyOf:
            return eval.eighthCopy[goal.a];
        case Measure::ShownRankOf: {
            const int s = layout.waveOfNumber[goal.a];
            int rank = 1;
            for (int v = layout.waveLow[s]; v <= layout.waveHigh[s]; ++v) {
                // The comparison is strict, so the number does not count itself, and the first to
                // appear gets rank 1.
                rank += eval.firstOwn[v] < eval.firstOwn[goal.a] ? 1 : 0;
            }
            return rank;
        }
        case Measure::CountOfIn: {
            int count = 0;
            for (int p = goal.b; p <= goal.c; ++p) {
                count += row[p] == goal.a ? 1 : 0;
            }
            return count;
        }
        case Measure::RunFrom:
            return eval.runLengthFrom[goal.a];
        case Measure::IsEighthAt:
            return eval.eighthCopy[row[goal.a]] == goal.a ? 1 : 0;
        case Measure::JoinHomes: {
            int homes = 0;
            for (int v = 1; v <= layout.stickerCount; ++v) {
                homes += HomedInLastPart(CountsForJoin(layout, eval, v)) ? 1 : 0;
            }
            return homes;
        }
        case Measure::JoinHomeOf:
            return HomedInLastPart(CountsForJoin(layout, eval, goal.a)) ? 1 : 0;
        case Measure::JoinTie:
            for (int v = 1; v <= layout.stickerCount; ++v) {
                if (TiesLastPart(CountsForJoin(layout, eval, v))) {
                    return 1;
                }
            }
            return 0;
        // The remaining measures read goal.a as a stretch index rather than a number or position.
        default:
            return StretchMeasure(layout, row, eval, goal);
    }
}

double GoalPenalty(const RowLayout& layout, const std::vector<int>& row, const RowEvaluation& eval,
                   const Goal& goal) {
    const int value = MeasureValue(layout, row, eval, goal);
    if (value < goal.low) {
        // The distance is capped at 50 before weighting. A value of 4 against a lower limit of 10
        // costs 6, while a 9999 result against an upper limit of 41 costs 50 instead of 9958, so
        // one absent event cannot drown the other goals.
        return goal.weight * std::min(goal.low - value, 50);
    }
    if (value > goal.high) {
        return goal.weight * std::min(value - goal.high, 50);
    }
    return 0.0;
}

std::string Describe(const Goal& goal) {
    // Prints the measure's ordinal, so inserting an enumerator shifts the numbers shown for those
    // after it.
    return "measure " + std::to_string(static_cast<int>(goal.measure)) + " (" +
           std::to_string(goal.a) + "," + std::to_string(goal.b) + "," + std::to_string(goal.c) +
           ") in [" + std::to_string(goal.low) + "," + std::to_string(goal.high) + "]";
}

}  // namespace spawn_layout
