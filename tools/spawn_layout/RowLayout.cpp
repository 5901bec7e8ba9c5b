/*
 * Expands a row profile into lookup tables by position, number and stretch, which the evaluation
 * and the annealer read. Stretches, waves and listed copies are filled in first, and the own
 * copies of each number follow from what remains of its eight. All tables count from 1, so index 0
 * is padding or means "none".
 */
#include "tools/spawn_layout/RowLayout.h"

namespace spawn_layout {

namespace {
constexpr int kGridStretchLength = 50;
}

RowLayout MakeLayout(const RowProfile& profile) {
    RowLayout layout;
    const int n = profile.stickerCount;
    layout.stickerCount = n;
    layout.length = 8 * n;
    layout.stretchCount = static_cast<int>(profile.stretches.size());
    layout.irregular = profile.irregular;

    const int s = layout.stretchCount;
    layout.stretchFirst.assign(s + 1, 0);
    layout.stretchLast.assign(s + 1, 0);
    layout.waveLow.assign(s + 1, 0);
    layout.waveHigh.assign(s + 1, 0);
    layout.stretchOfPosition.assign(layout.length + 1, 0);
    layout.waveOfNumber.assign(n + 1, 0);
    layout.listedNumber.assign(layout.length + 1, 0);
    layout.hasEarlyCopies.assign(n + 1, false);
    layout.copiesInStretch.assign(n + 1, std::vector<int>(s + 1, 0));

    std::vector<int> listedElsewhere(n + 1, 0);
    for (int k = 1; k <= s; ++k) {
        // Profile stretches count from 0 while layout stretches count from 1.
        const StretchProfile& stretch = profile.stretches[k - 1];
        layout.stretchFirst[k] = stretch.first;
        layout.stretchLast[k] = stretch.last;
        layout.waveLow[k] = stretch.waveLow;
        layout.waveHigh[k] = stretch.waveHigh;
        for (int p = stretch.first; p <= stretch.last; ++p) {
            layout.stretchOfPosition[p] = k;
        }
        for (int v = stretch.waveLow; v <= stretch.waveHigh; ++v) {
            layout.waveOfNumber[v] = k;
        }
        for (const ListedCopy& copy : stretch.early) {
            layout.listedNumber[copy.position] = copy.number;
            layout.hasEarlyCopies[copy.number] = true;
            ++layout.copiesInStretch[copy.number][k];
            ++listedElsewhere[copy.number];
        }
        for (const ListedCopy& copy : stretch.late) {
            layout.listedNumber[copy.position] = copy.number;
            ++layout.copiesInStretch[copy.number][k];
            ++listedElsewhere[copy.number];
        }
    }
    for (int v = 1; v <= n; ++v) {
        // A number with two early copies and one late copy keeps 8 - 3 = 5 for its own stretch.
        // This has to wait for the loop above to end, since any stretch may list copies of any
        // number.
        layout.copiesInStretch[v][layout.waveOfNumber[v]] += 8 - listedElsewhere[v];
    }

    // A regular row whose final stretch is longer than one grid stretch got it by a join.
    if (!layout.irregular && layout.StretchLength(s) > kGridStretchLength) {
        layout.joined = true;
        // The first 50 positions stay ahead of the split: a joined stretch that starts at 91
        // splits at 141, and the evaluation counts copies from there on.
        layout.joinSplit = layout.stretchFirst[s] + kGridStretchLength;
    }
    return layout;
}

}  // namespace spawn_layout
