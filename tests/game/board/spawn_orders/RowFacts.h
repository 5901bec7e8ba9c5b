#pragma once

#include <set>
#include <utility>
#include <vector>

#include "tests/game/board/spawn_orders/ExpectedProfiles.h"

namespace spawn_orders_test {

// A stretch of a row with its wave and the copies of other waves in it, as found from the row.
struct FoundStretch {
    int first = 0;
    int last = 0;
    int waveLow = 0;
    int waveHigh = 0;
    std::vector<PlacedCopy> early;
    std::vector<PlacedCopy> late;
};

// Finds a row's profile from its entries alone. For a regular row: the stretch grid (1-40, then
// 50 positions each), the merge rule on home stretches, the cut into waves with the fewest copies
// outside their wave's stretch (ties: lower start of the last wave, then of the one before...),
// and the classification of every copy. For an irregular row the stretches are given.
std::vector<FoundStretch> FindProfile(const std::vector<int>& row,
                                      const std::vector<std::pair<int, int>>& givenStretches = {});

// The order measures of one row, read against its found profile. Positions, numbers and
// stretches count from 1; "into" positions count a stretch's first position as 1.
class RowFacts {
  public:
    RowFacts(std::vector<int> row, std::vector<FoundStretch> profile);

    int StickerCount() const { return stickerCount_; }
    int Length() const { return static_cast<int>(row_.size()); }
    int At(int position) const { return row_[position - 1]; }
    const std::vector<int>& Row() const { return row_; }

    int StretchCount() const { return static_cast<int>(profile_.size()); }
    const FoundStretch& Stretch(int k) const { return profile_[k - 1]; }
    int StretchLength(int k) const { return Stretch(k).last - Stretch(k).first + 1; }
    int StretchOf(int position) const;
    int WaveOf(int number) const;
    bool IsOwn(int position) const { return StretchOf(position) == WaveOf(At(position)); }
    int Into(int k, int position) const { return position - Stretch(k).first + 1; }
    std::vector<int> WaveNumbers(int k) const;
    bool HasEarlyCopies(int number) const;

    // Copies of one number.
    const std::vector<int>& PositionsOf(int number) const { return positions_[number]; }
    std::vector<int> OwnPositionsOf(int number) const;
    int FirstCopy(int number) const { return positions_[number].front(); }
    int EighthCopy(int number) const { return positions_[number][7]; }
    int FirstOwn(int number) const { return OwnPositionsOf(number).front(); }
    int LastOwn(int number) const { return OwnPositionsOf(number).back(); }
    int CopiesIn(int number, int first, int last) const;

    // Whole-row measures.
    int FirstRepeat() const;
    int DistinctIn(int first, int last) const;
    std::vector<std::pair<int, int>> Runs() const;  // (start, length)
    int LongestRun() const;
    int RunsOfLength(int length) const;
    int RunsOfAtLeast(int length) const;
    int EqualNeighbourPairs() const;
    std::set<int> OpenAfter(int position) const;
    int MostOpen() const;
    int WidestOwnGap() const;
    int WidestCopyGap() const;
    int MostInTen() const;

    // Measures of stretch k.
    int LastToShow(int k) const;  // latest first own copy of a wave number
    int LastToCome(int k) const;  // latest first copy of any kind of a wave number
    int LastUnpreviewedToShow(int k) const;
    std::vector<int> PreviewedFirstOwns(int k) const;
    int FirstCompletion(int k) const;  // earliest eighth copy inside the stretch, 0 if none
    int CompletedInLastTen(int k) const;
    int EarliestLastOwnBeforeEnd(int k) const;
    int LastOwnInLastTen(int k) const;
    int LongestRunIn(int k) const;  // runs counted in the stretch where they start
    int RunsOfLengthIn(int k, int length) const;
    int WidestOwnGapIn(int k) const;
    std::vector<int> ShowingOrder(int k) const;  // wave numbers by first own copy
    bool OpensInValueOrder(int k) const;         // ascending or descending
    bool StartsWithLowest(int k) const;          // first own copy is the wave's lowest number
    bool LastPositionCompletes(int k) const;

    // For a final stretch joined from two grid stretches: the numbers that would have their home
    // stretch in the grid's last stretch, and whether any number ties there with an earlier one.
    std::set<int> HomesInGridLastStretch() const;
    bool TieWithGridLastStretch() const;

  private:
    // Copies of a number in the grid's last stretch (the final stretch from the grid's split
    // on), and the most it has in any one earlier grid stretch.
    struct GridLastStretchCopies {
        int inLast = 0;
        int mostEarlier = 0;
    };
    GridLastStretchCopies CopiesAroundGridSplit(int number) const;

    std::vector<int> row_;
    std::vector<FoundStretch> profile_;
    int stickerCount_ = 0;
    std::vector<std::vector<int>> positions_;
};

}  // namespace spawn_orders_test
