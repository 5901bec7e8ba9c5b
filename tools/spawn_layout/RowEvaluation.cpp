/*
 * Measures a finished or candidate row so that goals can be scored against it. One walk over the
 * positions tracks copies, open numbers, gaps and a sliding window of ten; two short walks then
 * count the distinct opening numbers and split the row into runs. Every field is reset first, so
 * the annealer can reuse one result object for each step.
 */
#include "tools/spawn_layout/RowEvaluation.h"

#include <algorithm>

namespace spawn_layout {

void Evaluate(const RowLayout& layout, const std::vector<int>& row, RowEvaluation& out) {
    const int n = layout.stickerCount;
    const int length = layout.length;
    out.firstCopy.assign(n + 1, 0);
    out.eighthCopy.assign(n + 1, 0);
    out.firstOwn.assign(n + 1, 0);
    out.lastOwn.assign(n + 1, 0);
    out.openAfter.assign(length + 1, 0);
    out.runLengthFrom.assign(length + 2, 0);
    out.widestOwnGapIn.assign(layout.stretchCount + 1, 0);
    out.copiesInJoinPart.assign(n + 1, 0);
    out.runs.clear();
    out.maxOpen = 0;
    out.widestOwnGap = 0;
    out.widestCopyGap = 0;
    out.firstRepeat = 0;
    out.maxInTen = 0;

    std::vector<int> count(n + 1, 0);
    std::vector<int> previousCopy(n + 1, 0);
    std::vector<int> inWindow(n + 1, 0);
    int open = 0;
    for (int p = 1; p <= length; ++p) {
        const int v = row[p];
        const int c = ++count[v];
        if (c == 1) {
            out.firstCopy[v] = p;
            ++open;
        } else if (out.firstRepeat == 0) {
            out.firstRepeat = p;
        }
        // The eighth copy closes its number before the open count is stored, so openAfter at that
        // position no longer includes it.
        if (c == 8) {
            out.eighthCopy[v] = p;
            --open;
        }
        out.openAfter[p] = open;
        out.maxOpen = std::max(out.maxOpen, open);
        if (previousCopy[v] != 0) {
            out.widestCopyGap = std::max(out.widestCopyGap, p - previousCopy[v]);
        }
        previousCopy[v] = p;
        if (layout.IsOwn(p, v)) {
            if (out.firstOwn[v] == 0) {
                out.firstOwn[v] = p;
            } else {
                // lastOwn still holds the previous own copy here, so it may be updated only after
                // the gap is taken.
                const int gap = p - out.lastOwn[v];
                const int s = layout.waveOfNumber[v];
                out.widestOwnGapIn[s] = std::max(out.widestOwnGapIn[s], gap);
                out.widestOwnGap = std::max(out.widestOwnGap, gap);
            }
            out.lastOwn[v] = p;
        }
        // Copies of one number in the ten positions ending here.
        ++inWindow[v];
        // At position 11 the number at position 1 drops out. Only the count of v can have grown,
        // so checking v alone is enough for the maximum.
        if (p > 10) {
            --inWindow[row[p - 10]];
        }
        out.maxInTen = std::max(out.maxInTen, inWindow[v]);
        if (layout.joined && p >= layout.joinSplit) {
            ++out.copiesInJoinPart[v];
        }
    }

    int distinct = 0;
    std::vector<bool> seen(n + 1, false);
    for (int p = 1; p <= std::min(10, length); ++p) {
        if (!seen[row[p]]) {
            seen[row[p]] = true;
            ++distinct;
        }
    }
    out.distinctInFirstTen = distinct;

    // A row starting 3 3 5 gives a run of 2 at position 1 and a run starting at 3;
    // runLengthFrom[2] stays 0.
    for (int p = 1; p <= length;) {
        int q = p;
        while (q <= length && row[q] == row[p]) {
            ++q;
        }
        out.runs.push_back(Run{p, q - p});
        out.runLengthFrom[p] = q - p;
        p = q;
    }
}

}  // namespace spawn_layout
