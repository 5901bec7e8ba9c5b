/*
 * Searches for an order of the free copies in a row that meets every goal of its plan. The
 * constructor fixes listed and pinned copies, then gathers for each stretch its free positions and
 * the own copies that must fill them. Rounds of annealing swap two free positions within one
 * stretch, so the number of copies in a stretch never changes. The search state is a current row,
 * the best row seen and its penalty, all carried from round to round. Clashes with earlier rows
 * are costed only after a row that meets all goals turns out to have one.
 */
#include "tools/spawn_layout/RowAnnealer.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <stdexcept>

#include "tools/spawn_layout/RowEvaluation.h"

namespace spawn_layout {

namespace {

constexpr double kClashWeight = 5.0;
constexpr int kStepsPerRound = 1'500'000;
constexpr int kRounds = 12;

class Annealer {
  public:
    Annealer(const RowLayout& layout, const RowPlan& plan, const CrossRowGuard& guard,
             std::uint32_t seed)
        : layout_(layout), plan_(plan), guard_(guard), random_(seed) {
        fixed_.assign(layout.length + 1, false);
        row_.assign(layout.length + 1, 0);
        for (int p = 1; p <= layout.length; ++p) {
            if (layout.listedNumber[p] != 0) {
                row_[p] = layout.listedNumber[p];
                fixed_[p] = true;
            }
        }
        // Own copies still to be placed for each number. Pins draw on this stock, so they must be
        // taken out before the pools are built, or a pinned copy would be placed twice.
        std::vector<int> ownLeft(layout.stickerCount + 1, 0);
        for (int v = 1; v <= layout.stickerCount; ++v) {
            ownLeft[v] = layout.copiesInStretch[v][layout.waveOfNumber[v]];
        }
        for (const ListedCopy& pin : plan.pins) {
            if (fixed_[pin.position] || !layout.IsOwn(pin.position, pin.number) ||
                ownLeft[pin.number] == 0) {
                throw std::logic_error("pin is not an own copy left free by the profile");
            }
            row_[pin.position] = pin.number;
            fixed_[pin.position] = true;
            --ownLeft[pin.number];
        }
        freeIn_.assign(layout.stretchCount + 1, {});
        // Scanning upward keeps each list of free positions sorted, which the binary search in
        // Round depends on.
        for (int p = 1; p <= layout.length; ++p) {
            if (!fixed_[p]) {
                freeIn_[layout.stretchOfPosition[p]].push_back(p);
            }
        }
        pool_.assign(layout.stretchCount + 1, {});
        for (int v = 1; v <= layout.stickerCount; ++v) {
            for (int k = 0; k < ownLeft[v]; ++k) {
                pool_[layout.waveOfNumber[v]].push_back(v);
            }
        }
        // Shuffle pairs the two lists index by index, so their sizes must agree. A stretch with
        // fewer than two free positions has nothing to swap and is left out of the moves; the
        // others are weighted by size, so 30 free positions are drawn three times as often as 10.
        for (int s = 1; s <= layout.stretchCount; ++s) {
            if (pool_[s].size() != freeIn_[s].size()) {
                throw std::logic_error("own copies do not fill the free positions of a stretch");
            }
            if (freeIn_[s].size() >= 2) {
                movable_.push_back(s);
                moveWeight_.push_back(static_cast<double>(freeIn_[s].size()));
            }
        }
    }

    void Shuffle() {
        for (int s = 1; s <= layout_.stretchCount; ++s) {
            std::vector<int> copies = pool_[s];
            std::shuffle(copies.begin(), copies.end(), random_);
            for (size_t i = 0; i < copies.size(); ++i) {
                row_[freeIn_[s][i]] = copies[i];
            }
        }
    }

    double Penalty() {
        // Evaluates the whole row afresh, so undoing a swap needs nothing more than swapping back.
        Evaluate(layout_, row_, eval_);
        double total = 0.0;
        for (const Goal& goal : plan_.goals) {
            total += GoalPenalty(layout_, row_, eval_, goal);
        }
        if (checkClashes_) {
            total += kClashWeight * guard_.Clashes(layout_, row_);
        }
        return total;
    }

    // One annealing round from the current row; keeps the best row seen.
    void Round(double startTemperature, double endTemperature) {
        if (movable_.empty()) {
            best_ = row_;
            bestPenalty_ = Penalty();
            return;
        }
        std::discrete_distribution<int> pickStretch(moveWeight_.begin(), moveWeight_.end());
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        double current = Penalty();
        if (current < bestPenalty_) {
            bestPenalty_ = current;
            best_ = row_;
        }
        // Geometric cooling: from 3.0 to 0.02, half of the multiplications bring the temperature
        // to about 0.245.
        const double cooling = std::pow(endTemperature / startTemperature, 1.0 / kStepsPerRound);
        double temperature = startTemperature;
        for (int step = 0; step < kStepsPerRound && bestPenalty_ > 0.0; ++step) {
            const std::vector<int>& free = freeIn_[movable_[pickStretch(random_)]];
            std::uniform_int_distribution<size_t> pick(0, free.size() - 1);
            const int p = free[pick(random_)];
            // Mostly near neighbours, which shape runs and spacing; sometimes anywhere.
            int q = free[pick(random_)];
            // The offset counts slots in the free list, not row positions, so fixed copies are
            // stepped over. With free positions 41, 42, 45 and 50, p = 42 and offset 2 give q =
            // 50. An offset past either end keeps the random pick.
            if (unit(random_) < 0.5) {
                const size_t i = static_cast<size_t>(std::lower_bound(free.begin(), free.end(), p) -
                                                     free.begin());
                const int offset = std::uniform_int_distribution<int>(-4, 4)(random_);
                const long j = static_cast<long>(i) + offset;
                if (j >= 0 && j < static_cast<long>(free.size())) {
                    q = free[static_cast<size_t>(j)];
                }
            }
            // Equal numbers, or p and q being the same place, would change nothing. The step still
            // counts, but the temperature stays as it is.
            if (row_[p] == row_[q]) {
                continue;
            }
            std::swap(row_[p], row_[q]);
            const double next = Penalty();
            // A swap that adds 1 to the penalty passes about 72 times in 100 at temperature 3.0
            // and practically never at 0.02. Ties are accepted, which lets the row drift across
            // plateaus.
            if (next <= current || unit(random_) < std::exp((current - next) / temperature)) {
                current = next;
                if (current < bestPenalty_) {
                    bestPenalty_ = current;
                    best_ = row_;
                }
            } else {
                std::swap(row_[p], row_[q]);
            }
            temperature *= cooling;
        }
    }

    LayoutOutcome Run(std::ostream& log) {
        for (int round = 0; round < kRounds; ++round) {
            // Rounds 0, 4 and 8 start hot from a fresh shuffle, and the rest refine the best row
            // so far at a lower temperature. Round 0 has to shuffle because the free positions
            // still hold 0.
            if (round % 4 == 0) {
                Shuffle();
            } else {
                row_ = best_;
            }
            Round(round % 4 == 0 ? 3.0 : 1.0, 0.02);
            row_ = best_;
            log << "  round " << round << ": penalty " << bestPenalty_ << "\n";
            if (bestPenalty_ == 0.0) {
                if (checkClashes_ || guard_.Clashes(layout_, best_) == 0) {
                    break;
                }
                log << "  clashes with an earlier row, continuing\n";
                // The best penalty must be recomputed once clashes count. Left at 0, it would end
                // every later round at once and no row could replace the clashing one. Penalty
                // reads row_, which was just set to best_.
                checkClashes_ = true;
                bestPenalty_ = Penalty();
            }
        }
        return LayoutOutcome{best_, bestPenalty_};
    }

  private:
    const RowLayout& layout_;
    const RowPlan& plan_;
    const CrossRowGuard& guard_;
    // The standard library decides how distributions use the generator, so a seed repeats a row
    // only with the same library.
    std::mt19937 random_;
    std::vector<bool> fixed_;
    std::vector<int> row_;
    std::vector<std::vector<int>> freeIn_;
    std::vector<std::vector<int>> pool_;
    std::vector<int> movable_;
    std::vector<double> moveWeight_;
    RowEvaluation eval_;
    std::vector<int> best_;
    double bestPenalty_ = 1e18;
    bool checkClashes_ = false;
};

}  // namespace

// The best row comes back even when goals are still missed after the last round, so the caller has
// to look at the penalty.
LayoutOutcome LayOutRow(const RowLayout& layout, const RowPlan& plan, const CrossRowGuard& guard,
                        std::uint32_t seed, std::ostream& log) {
    Annealer annealer(layout, plan, guard, seed);
    return annealer.Run(log);
}

// Clashes are not counted here, so the total can be lower than the penalty LayOutRow returned.
double ReportMisses(const RowLayout& layout, const RowPlan& plan, const std::vector<int>& row,
                    std::ostream& log) {
    RowEvaluation eval;
    Evaluate(layout, row, eval);
    double total = 0.0;
    for (const Goal& goal : plan.goals) {
        const double penalty = GoalPenalty(layout, row, eval, goal);
        if (penalty > 0.0) {
            log << "    missed: " << Describe(goal) << " got "
                << MeasureValue(layout, row, eval, goal) << "\n";
        }
        total += penalty;
    }
    return total;
}

}  // namespace spawn_layout
