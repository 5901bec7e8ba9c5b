/*
 * Measures a spawn order: a row of sticker numbers 1 to n, each present eight times, with
 * positions counted from 1. FindProfile divides the row into stretches, cuts the numbers into as
 * many consecutive waves, and lists the copies that fall outside their own wave's stretch.
 * RowFacts takes the row and that profile, indexes the positions of each number once, and answers
 * questions about runs, gaps, open stickers and each wave's opening and ending. Its methods count
 * stretches and waves from 1, while the helpers and FindProfile index them from 0.
 */
#include "tests/game/board/spawn_orders/RowFacts.h"

#include <algorithm>
#include <map>

namespace spawn_orders_test {

namespace {

// The first stretch is shorter than the rest, so the grid runs 1–40, 41–90, 91–140 and so on.
constexpr int kFirstGridStretch = 40;
constexpr int kGridStretch = 50;

using Stretches = std::vector<std::pair<int, int>>;

// counts[number][stretch index from 0]
std::vector<std::vector<int>> CountByStretch(const std::vector<int>& row, int n,
                                             const Stretches& stretches) {
    // Slot 0 stays unused so numbers index directly. Row values must lie in 1..n, as they are used
    // as indexes unchecked.
    std::vector<std::vector<int>> counts(n + 1, std::vector<int>(stretches.size(), 0));
    for (size_t s = 0; s < stretches.size(); ++s) {
        for (int p = stretches[s].first; p <= stretches[s].second; ++p) {
            ++counts[row[p - 1]][s];
        }
    }
    return counts;
}

// Home stretch: the one with the most copies, the earliest of equals.
int HomeOf(const std::vector<int>& counts) {
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Lays the grid, then folds the last stretch into the one before it while fewer than two numbers
// have their home there. A row of 160 gives 1–40, 41–90, 91–140 and 141–160; if just one number is
// at home in the last, the final stretch becomes 91–160.
Stretches GridWithMerges(const std::vector<int>& row, int n) {
    const int length = static_cast<int>(row.size());
    Stretches stretches;
    int first = 1;
    int size = kFirstGridStretch;
    while (first <= length) {
        stretches.emplace_back(first, std::min(length, first + size - 1));
        first += size;
        size = kGridStretch;
    }
    while (stretches.size() >= 2) {
        // Counted afresh on each round, because a merge adds copies together and can move a
        // number's home.
        const auto counts = CountByStretch(row, n, stretches);
        int homes = 0;
        for (int v = 1; v <= n; ++v) {
            homes += HomeOf(counts[v]) == static_cast<int>(stretches.size()) - 1 ? 1 : 0;
        }
        if (homes >= 2) {
            break;
        }
        const int last = stretches.back().second;
        stretches.pop_back();
        // The previous stretch takes over the end, so the stretches still cover the row without a
        // gap.
        stretches.back().second = last;
    }
    return stretches;
}

// Wave starts (first number of each wave) of the best cut.
std::vector<int> BestCut(const std::vector<std::vector<int>>& counts, int n, int waves) {
    // best[k][j]: cut of numbers 1..j into k waves; the tie key lists wave starts from the last.
    struct Cut {
        // `outside` is the cost: the copies of the numbers so far that don't lie in their wave's
        // stretch.
        bool valid = false;
        int outside = 0;
        std::vector<int> startsFromLast;
    };
    // Fewer outside copies win. On a tie the starts are compared from the last wave back, and the
    // lower start wins, so equal costs always give the same cut. Full equality keeps the cut
    // already held.
    auto better = [](const Cut& a, const Cut& b) {
        if (!b.valid) {
            return true;
        }
        if (a.outside != b.outside) {
            return a.outside < b.outside;
        }
        return a.startsFromLast < b.startsFromLast;
    };
    std::vector<std::vector<Cut>> best(waves + 1, std::vector<Cut>(n + 1));
    // No numbers in no waves is the only valid start, which forces the first wave to begin at
    // number 1.
    best[0][0] = Cut{true, 0, {}};
    for (int k = 1; k <= waves; ++k) {
        // Each wave needs at least one number, so k waves need j of at least k, and wave k can't
        // start before number k. With more waves than numbers no cut is valid.
        for (int j = k; j <= n; ++j) {
            for (int i = k; i <= j; ++i) {  // wave k is i..j
                const Cut& before = best[k - 1][i - 1];
                if (!before.valid) {
                    continue;
                }
                Cut candidate{true, before.outside, {i}};
                for (int v = i; v <= j; ++v) {
                    // Wave k is matched with stretch k, stored at k - 1. A number with six of its
                    // eight copies there adds 2.
                    candidate.outside += 8 - counts[v][k - 1];
                }
                // The newest start goes in front: waves 1–5 and 6–9 are held as {6, 1}.
                candidate.startsFromLast.insert(candidate.startsFromLast.end(),
                                                before.startsFromLast.begin(),
                                                before.startsFromLast.end());
                if (better(candidate, best[k][j])) {
                    best[k][j] = candidate;
                }
            }
        }
    }
    // Read backwards, so the starts come out from the first wave to the last.
    std::vector<int> starts(best[waves][n].startsFromLast.rbegin(),
                            best[waves][n].startsFromLast.rend());
    starts[0] = 1;
    return starts;
}

}  // namespace

// Uses the given stretches when there are any, for rows that don't follow the grid; otherwise the
// grid is derived from the row.
std::vector<FoundStretch> FindProfile(const std::vector<int>& row,
                                      const std::vector<std::pair<int, int>>& givenStretches) {
    const int n = static_cast<int>(row.size()) / 8;
    const Stretches stretches = givenStretches.empty() ? GridWithMerges(row, n) : givenStretches;
    const int count = static_cast<int>(stretches.size());
    const auto counts = CountByStretch(row, n, stretches);
    const std::vector<int> starts = BestCut(counts, n, count);

    std::vector<FoundStretch> profile;
    std::vector<int> waveOf(n + 1, 0);
    for (int k = 0; k < count; ++k) {
        FoundStretch stretch;
        stretch.first = stretches[k].first;
        stretch.last = stretches[k].second;
        stretch.waveLow = starts[k];
        // A wave ends just before the next one starts, and the last takes everything up to n, so
        // each number belongs to exactly one wave.
        stretch.waveHigh = k + 1 < count ? starts[k + 1] - 1 : n;
        for (int v = stretch.waveLow; v <= stretch.waveHigh; ++v) {
            waveOf[v] = k;
        }
        profile.push_back(stretch);
    }
    // A second pass, because a copy may belong to a later wave, whose numbers are only known once
    // the first loop has finished.
    for (int k = 0; k < count; ++k) {
        for (int p = profile[k].first; p <= profile[k].last; ++p) {
            const int v = row[p - 1];
            // A copy of a third-wave number in the first stretch is early; a first-wave copy in
            // the third is late. Copies at home are listed in neither.
            if (waveOf[v] > k) {
                profile[k].early.push_back(PlacedCopy{p, v});
            } else if (waveOf[v] < k) {
                profile[k].late.push_back(PlacedCopy{p, v});
            }
        }
    }
    return profile;
}

// Both arguments are moved into the members, so the body must read row_ and not row.
RowFacts::RowFacts(std::vector<int> row, std::vector<FoundStretch> profile)
    : row_(std::move(row)), profile_(std::move(profile)) {
    stickerCount_ = static_cast<int>(row_.size()) / 8;
    positions_.assign(stickerCount_ + 1, {});
    for (int p = 1; p <= Length(); ++p) {
        // Filled from left to right, so each list is ascending; the gap measurements depend on
        // that.
        positions_[At(p)].push_back(p);
    }
}

// Checks only the upper ends, which works because stretches are in order and adjoin. A position
// past the end counts as the last stretch.
int RowFacts::StretchOf(int position) const {
    for (int k = 1; k <= StretchCount(); ++k) {
        if (position <= Stretch(k).last) {
            return k;
        }
    }
    return StretchCount();
}

int RowFacts::WaveOf(int number) const {
    for (int k = 1; k <= StretchCount(); ++k) {
        if (number <= Stretch(k).waveHigh) {
            return k;
        }
    }
    return StretchCount();
}

std::vector<int> RowFacts::WaveNumbers(int k) const {
    std::vector<int> numbers;
    for (int v = Stretch(k).waveLow; v <= Stretch(k).waveHigh; ++v) {
        numbers.push_back(v);
    }
    return numbers;
}

// Early means in a stretch before the number's own; late copies don't count.
bool RowFacts::HasEarlyCopies(int number) const {
    for (int p : positions_[number]) {
        if (StretchOf(p) < WaveOf(number)) {
            return true;
        }
    }
    return false;
}

// Own copies are those inside the stretch of the number's wave; early and late ones are left out,
// and the order stays ascending.
std::vector<int> RowFacts::OwnPositionsOf(int number) const {
    std::vector<int> own;
    for (int p : positions_[number]) {
        if (StretchOf(p) == WaveOf(number)) {
            own.push_back(p);
        }
    }
    return own;
}

// Both ends are included.
int RowFacts::CopiesIn(int number, int first, int last) const {
    int count = 0;
    for (int p : positions_[number]) {
        count += p >= first && p <= last ? 1 : 0;
    }
    return count;
}

// The position where some number appears for the second time: 3 for the row 3, 5, 3. Zero means no
// repeat.
int RowFacts::FirstRepeat() const {
    std::set<int> seen;
    for (int p = 1; p <= Length(); ++p) {
        if (!seen.insert(At(p)).second) {
            return p;
        }
    }
    return 0;
}

int RowFacts::DistinctIn(int first, int last) const {
    std::set<int> seen;
    for (int p = first; p <= last; ++p) {
        seen.insert(At(p));
    }
    return static_cast<int>(seen.size());
}

// Each pair is a starting position and a length: 4, 4, 7 gives (1, 2) and (3, 1). The test for p >
// 1 keeps the first position from looking back or extending a run that doesn't exist.
std::vector<std::pair<int, int>> RowFacts::Runs() const {
    std::vector<std::pair<int, int>> runs;
    for (int p = 1; p <= Length(); ++p) {
        if (p > 1 && At(p) == At(p - 1)) {
            ++runs.back().second;
        } else {
            runs.emplace_back(p, 1);
        }
    }
    return runs;
}

int RowFacts::LongestRun() const {
    int longest = 0;
    for (const auto& run : Runs()) {
        longest = std::max(longest, run.second);
    }
    return longest;
}

int RowFacts::RunsOfLength(int length) const {
    int count = 0;
    for (const auto& run : Runs()) {
        count += run.second == length ? 1 : 0;
    }
    return count;
}

int RowFacts::RunsOfAtLeast(int length) const {
    int count = 0;
    for (const auto& run : Runs()) {
        count += run.second >= length ? 1 : 0;
    }
    return count;
}

// A run of m equal numbers adds m - 1 pairs, so three in a row count as two.
int RowFacts::EqualNeighbourPairs() const {
    int pairs = 0;
    for (int p = 1; p < Length(); ++p) {
        pairs += At(p) == At(p + 1) ? 1 : 0;
    }
    return pairs;
}

// A number is open once its first copy is out and until its eighth is; after that it is complete.
std::set<int> RowFacts::OpenAfter(int position) const {
    std::set<int> open;
    for (int v = 1; v <= stickerCount_; ++v) {
        const int dispensed = CopiesIn(v, 1, position);
        if (dispensed >= 1 && dispensed <= 7) {
            open.insert(v);
        }
    }
    return open;
}

// The peak size of OpenAfter, found in one pass: a first copy opens a number and an eighth closes
// it. The peak is taken after closing, so a number isn't counted at the position that completes
// it.
int RowFacts::MostOpen() const {
    int most = 0;
    std::vector<int> dispensed(stickerCount_ + 1, 0);
    int open = 0;
    for (int p = 1; p <= Length(); ++p) {
        const int c = ++dispensed[At(p)];
        open += c == 1 ? 1 : 0;
        open -= c == 8 ? 1 : 0;
        most = std::max(most, open);
    }
    return most;
}

int RowFacts::WidestOwnGap() const {
    int widest = 0;
    for (int k = 1; k <= StretchCount(); ++k) {
        widest = std::max(widest, WidestOwnGapIn(k));
    }
    return widest;
}

// A gap is a difference of positions, so own copies at 10 and 14 are 4 apart. With fewer than two
// own copies a number adds nothing.
int RowFacts::WidestOwnGapIn(int k) const {
    int widest = 0;
    for (int v : WaveNumbers(k)) {
        const std::vector<int> own = OwnPositionsOf(v);
        for (size_t i = 1; i < own.size(); ++i) {
            widest = std::max(widest, own[i] - own[i - 1]);
        }
    }
    return widest;
}

// Takes all copies, so the distance from an early copy to the number's own stretch counts, unlike
// in WidestOwnGap.
int RowFacts::WidestCopyGap() const {
    int widest = 0;
    for (int v = 1; v <= stickerCount_; ++v) {
        for (size_t i = 1; i < positions_[v].size(); ++i) {
            widest = std::max(widest, positions_[v][i] - positions_[v][i - 1]);
        }
    }
    return widest;
}

// Slides a window of ten positions over the row and takes the highest count of one number. A row
// shorter than ten gives 0.
int RowFacts::MostInTen() const {
    int most = 0;
    for (int first = 1; first + 9 <= Length(); ++first) {
        for (int v = 1; v <= stickerCount_; ++v) {
            most = std::max(most, CopiesIn(v, first, first + 9));
        }
    }
    return most;
}

int RowFacts::LastToShow(int k) const {
    int latest = 0;
    for (int v : WaveNumbers(k)) {
        latest = std::max(latest, Into(k, FirstOwn(v)));
    }
    return latest;
}

int RowFacts::LastToCome(int k) const {
    // Starts far below zero, unlike LastToShow, so a negative result isn't hidden when first
    // copies come before the stretch.
    int latest = -Length();
    for (int v : WaveNumbers(k)) {
        latest = std::max(latest, Into(k, FirstCopy(v)));
    }
    return latest;
}

// Like LastToShow, but numbers already seen early are skipped; 0 means none was left.
int RowFacts::LastUnpreviewedToShow(int k) const {
    int latest = 0;
    for (int v : WaveNumbers(k)) {
        if (!HasEarlyCopies(v)) {
            latest = std::max(latest, Into(k, FirstOwn(v)));
        }
    }
    return latest;
}

std::vector<int> RowFacts::PreviewedFirstOwns(int k) const {
    std::vector<int> into;
    for (int v : WaveNumbers(k)) {
        if (HasEarlyCopies(v)) {
            into.push_back(Into(k, FirstOwn(v)));
        }
    }
    return into;
}

// Zero stands for no completion within the stretch, so it also marks "nothing found yet" in the
// loop. Eighth copies that come after the stretch are ignored.
int RowFacts::FirstCompletion(int k) const {
    int earliest = 0;
    for (int v : WaveNumbers(k)) {
        const int eighth = EighthCopy(v);
        if (eighth <= Stretch(k).last && (earliest == 0 || Into(k, eighth) < earliest)) {
            earliest = Into(k, eighth);
        }
    }
    return earliest;
}

int RowFacts::CompletedInLastTen(int k) const {
    int count = 0;
    for (int v : WaveNumbers(k)) {
        const int eighth = EighthCopy(v);
        // For a stretch ending at 90 this accepts positions 81 to 90.
        count += eighth > Stretch(k).last - 10 && eighth <= Stretch(k).last ? 1 : 0;
    }
    return count;
}

// How far before the stretch's end the first number of the wave runs out of own copies. With the
// end at 90 and last own copies at 85 and 72, the answer is 18.
int RowFacts::EarliestLastOwnBeforeEnd(int k) const {
    int earliest = Stretch(k).last;
    for (int v : WaveNumbers(k)) {
        earliest = std::min(earliest, LastOwn(v));
    }
    return Stretch(k).last - earliest;
}

int RowFacts::LastOwnInLastTen(int k) const {
    int count = 0;
    for (int v : WaveNumbers(k)) {
        count += LastOwn(v) > Stretch(k).last - 10 ? 1 : 0;
    }
    return count;
}

// A run belongs to the stretch where it starts and keeps its full length, even if it crosses into
// the next one.
int RowFacts::LongestRunIn(int k) const {
    int longest = 0;
    for (const auto& run : Runs()) {
        if (StretchOf(run.first) == k) {
            longest = std::max(longest, run.second);
        }
    }
    return longest;
}

int RowFacts::RunsOfLengthIn(int k, int length) const {
    int count = 0;
    for (const auto& run : Runs()) {
        count += StretchOf(run.first) == k && run.second == length ? 1 : 0;
    }
    return count;
}

std::vector<int> RowFacts::ShowingOrder(int k) const {
    std::vector<int> order = WaveNumbers(k);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return FirstOwn(a) < FirstOwn(b); });
    return order;
}

// Rising and falling order both count, and so does a wave of a single number.
bool RowFacts::OpensInValueOrder(int k) const {
    const std::vector<int> order = ShowingOrder(k);
    return std::is_sorted(order.begin(), order.end()) ||
           std::is_sorted(order.rbegin(), order.rend());
}

// Copies from other waves at the start of the stretch are passed over; the first own copy decides.
bool RowFacts::StartsWithLowest(int k) const {
    for (int p = Stretch(k).first; p <= Stretch(k).last; ++p) {
        if (IsOwn(p)) {
            return At(p) == Stretch(k).waveLow;
        }
    }
    return false;
}

bool RowFacts::LastPositionCompletes(int k) const {
    const int last = Stretch(k).last;
    // Whichever wave the number belongs to, its eighth copy must sit exactly on the stretch's last
    // position.
    return EighthCopy(At(last)) == last;
}

// Splits the final stretch again after its first 50 positions, to see what a merge joined. For
// 91–160 the split is 141: 91–140 competes with the earlier stretches for the highest count, and
// 141–160 is the last part. A final stretch of 50 or fewer leaves the last part empty.
RowFacts::GridLastStretchCopies RowFacts::CopiesAroundGridSplit(int number) const {
    const FoundStretch& final = Stretch(StretchCount());
    const int split = final.first + kGridStretch;
    GridLastStretchCopies copies;
    for (int k = 1; k < StretchCount(); ++k) {
        copies.mostEarlier =
            std::max(copies.mostEarlier, CopiesIn(number, Stretch(k).first, Stretch(k).last));
    }
    copies.mostEarlier = std::max(copies.mostEarlier, CopiesIn(number, final.first, split - 1));
    copies.inLast = CopiesIn(number, split, final.last);
    return copies;
}

std::set<int> RowFacts::HomesInGridLastStretch() const {
    std::set<int> homes;
    for (int v = 1; v <= stickerCount_; ++v) {
        const GridLastStretchCopies copies = CopiesAroundGridSplit(v);
        // Strictly more, because on a tie HomeOf picks the earlier stretch.
        if (copies.inLast > copies.mostEarlier) {
            homes.insert(v);
        }
    }
    return homes;
}

// Tells whether some number missed a home in the last part only through that tie rule.
bool RowFacts::TieWithGridLastStretch() const {
    for (int v = 1; v <= stickerCount_; ++v) {
        const GridLastStretchCopies copies = CopiesAroundGridSplit(v);
        if (copies.inLast > 0 && copies.inLast == copies.mostEarlier) {
            return true;
        }
    }
    return false;
}

}  // namespace spawn_orders_test
