#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/board/spawn_orders/RowFacts.h"

namespace spawn_orders_test {

// A measure of a row, read in one of its stretches (stretch 0 stands for the whole row).
using Value = std::function<int(const RowFacts&, int stretch)>;
// The stretches of a row that a rule reads.
using Where = std::function<std::vector<int>(const RowFacts&)>;

// One rule: over the given rows and stretches, the value lies in [low, high]. A range that the
// text gives as the smallest and largest value over those rows is also reached at both ends.
struct Rule {
    std::string text;
    std::vector<int> rows;
    Where where;
    Value value;
    int low = 0;
    int high = 0;
    bool reachesLow = false;
    bool reachesHigh = false;
    std::vector<std::pair<int, int>> except;  // (row, stretch) items the rule leaves out
};

// Stretch selections.
Where WholeRow();
Where StretchNo(int k);
Where FinalStretch();
Where EveryStretch();
Where MiddleStretches();     // all but the first and the final one
Where StretchesFrom(int k);  // k to the final one
Where StretchesBetween(int a, int b);
Where FiftyPositionStretches();  // after the first, 50 positions long, not the final one

std::vector<int> RowsBetween(int first, int last);
std::vector<int> RegularRows();

// Rule builders.
Rule Each(std::string text, std::vector<int> rows, Where where, Value value, int low, int high);
Rule Spans(std::string text, std::vector<int> rows, Where where, Value value, int low, int high);
// One exact value per row.
std::vector<Rule> PerRow(const std::string& text, Where where, Value value,
                         const std::vector<std::pair<int, int>>& rowValues);
// A true statement about one row.
Rule Fact(std::string text, int row, std::function<bool(const RowFacts&)> holds);

Rule Except(Rule rule, std::vector<std::pair<int, int>> items);

// Every broken rule, one message each.
std::vector<std::string> CheckRules(const std::vector<Rule>& rules,
                                    const std::map<int, RowFacts>& facts);

}  // namespace spawn_orders_test
