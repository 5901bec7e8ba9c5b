#pragma once

#include <utility>
#include <vector>

#include "tools/spawn_layout/LayoutGoal.h"
#include "tools/spawn_layout/RowLayout.h"
#include "tools/spawn_layout/RowPlan.h"

namespace spawn_layout {

// Stretch argument meaning "the final stretch", and an open end for ranges.
constexpr int kFinal = -1;
constexpr int kAny = 9999;

// Collects the goals and pinned copies of one row.
class PlanBuilder {
  public:
    using M = Measure;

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

// The first early copy standing in a stretch, 0 when there is none.
int FirstEarlyIn(const RowLayout& layout, int stretch);
// Whether some number of the stretch's wave has early copies.
bool HasPreviewed(const RowLayout& layout, int stretch);
int LargestWave(const RowLayout& layout);

// Goals of the rows, group by group.
void AddSchemeRules(PlanBuilder& plan);
void AddIrregularRules(PlanBuilder& plan);
void AddShortRowRules(PlanBuilder& plan);
void AddRowRules16To20(PlanBuilder& plan);
void AddRowRules21To25(PlanBuilder& plan);
void AddRowRules26To29(PlanBuilder& plan);
void AddRowRules30To33(PlanBuilder& plan);
void AddRowRules34To37(PlanBuilder& plan);
void AddRowRules38To41(PlanBuilder& plan);
void AddRowRules42To45(PlanBuilder& plan);

}  // namespace spawn_layout
