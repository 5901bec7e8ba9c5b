/*
 * Wraps the measures of RowFacts as Value functions, so that rule tables can name them and
 * CheckRules can call them all alike. Whole-row measures ignore the stretch argument, stretch
 * measures pass it on, and yes-or-no measures give 1 or 0 so that a numeric range can test them. A
 * few work out a number of their own from stretches, wave numbers and eighth copies. The functions
 * at the end help to assemble tables or to state a single fact about a row.
 */
#include "tests/game/board/spawn_orders/RuleMeasures.h"

#include <algorithm>

namespace spawn_orders_test {

// These objects are initialised in no fixed order relative to globals of other files, so tables
// that copy them belong inside functions, not in another file's global initialisers.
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
    // No eighth copy can lie past the row's end, so the length serves as the starting value for
    // the minimum.
    int first = f.Length();
    for (int v = 1; v <= f.StickerCount(); ++v) {
        first = std::min(first, f.EighthCopy(v));
    }
    return first;
};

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
    // 0 marks a stretch without previewed numbers; real positions into a stretch start at 1. A
    // rule that reads such stretches needs 0 in its range.
    return into.empty() ? 0 : *std::max_element(into.begin(), into.end());
};
const Value kEarliestPreviewedFirstOwn = [](const RowFacts& f, int k) {
    const std::vector<int> into = f.PreviewedFirstOwns(k);
    // Without previewed numbers the result is 1, the same as for a copy on the stretch's very
    // first position.
    return into.empty() ? 1 : *std::min_element(into.begin(), into.end());
};
// Own copies at the first two positions of a stretch (2 when both are own).
const Value kOwnAtFirstTwo = [](const RowFacts& f, int k) {
    const int first = f.Stretch(k).first;
    return (f.IsOwn(first) ? 1 : 0) + (f.IsOwn(first + 1) ? 1 : 0);
};
const Value kOwnAtLastTwo = [](const RowFacts& f, int k) {
    const int last = f.Stretch(k).last;
    return (f.IsOwn(last) ? 1 : 0) + (f.IsOwn(last - 1) ? 1 : 0);
};
const Value kOwnAtLast = [](const RowFacts& f, int k) {
    return f.IsOwn(f.Stretch(k).last) ? 1 : 0;
};
// Positions from the end of the stretch of the earliest eighth copy that a wave number gets
// inside its own stretch.
const Value kCompletionsWithinLast = [](const RowFacts& f, int k) {
    int widest = 0;
    for (int v : f.WaveNumbers(k)) {
        const int eighth = f.EighthCopy(v);
        // A number with late copies can finish after its stretch ends and is then left out. In
        // stretch 41-90 an eighth copy at 85 counts as 90 - 85 + 1 = 6 and one at 90 as 1; the
        // result is 0 when no number finishes inside.
        if (eighth <= f.Stretch(k).last) {
            widest = std::max(widest, f.Stretch(k).last - eighth + 1);
        }
    }
    return widest;
};
const Value kHomesInGridLastStretch = [](const RowFacts& f, int) {
    return static_cast<int>(f.HomesInGridLastStretch().size());
};

std::vector<int> FinalStretchJoined() {
    return {12, 19, 20, 21, 24, 25, 31, 32, 37, 38, 43};
}

void Append(std::vector<Rule>& rules, std::vector<Rule> more) {
    // The parameter is taken by value, so its rules can be moved out instead of copied again.
    rules.insert(rules.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

bool Holds(const RowFacts& f, int first, int last, const std::vector<int>& values) {
    for (int p = first; p <= last; ++p) {
        // values[0] belongs to position first, so the list needs last - first + 1 entries.
        if (f.At(p) != values[p - first]) {
            return false;
        }
    }
    return true;
}

bool HasRun(const RowFacts& f, int start, int length) {
    for (const auto& run : f.Runs()) {
        // Only one run can start at a position, so the first match decides. A position in the
        // middle of a run matches none and gives false.
        if (run.first == start) {
            return run.second == length;
        }
    }
    return false;
}

// Numbers open at the end of stretch k are exactly the later-wave numbers with early copies so
// far, plus the listed extra ones.
bool OnlyPreviewedOpenAtEnd(const RowFacts& f, int k, std::set<int> extra) {
    std::set<int> expected = std::move(extra);
    // Counting starts at position 1, not at the start of stretch k, because a number previewed in
    // an earlier stretch is expected to be still open here.
    for (int p = 1; p <= f.Stretch(k).last; ++p) {
        if (f.WaveOf(f.At(p)) > k) {
            expected.insert(f.At(p));
        }
    }
    // Set equality fails both ways: for an open number that is not expected and for an expected
    // one that is not open.
    return f.OpenAfter(f.Stretch(k).last) == expected;
}

}  // namespace spawn_orders_test
