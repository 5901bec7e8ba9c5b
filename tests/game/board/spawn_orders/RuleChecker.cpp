/*
 * Turns rules about rows into a list of readable failures. A rule pairs a Where, which picks
 * stretches once a row's facts are known, with a Value, which reads one number there; the builders
 * fill in its bounds. CheckRules runs each rule over its rows and stretches, compares every number
 * with the bounds, and then tests the extremes it gathered over all of them. A broken rule does
 * not stop the run, so one call reports them together.
 */
#include "tests/game/board/spawn_orders/RuleChecker.h"

#include <algorithm>
#include <climits>

#include "tests/game/board/spawn_orders/ExpectedProfiles.h"

namespace spawn_orders_test {

Where WholeRow() {
    // The single 0 makes the value read once per row. It also keeps the stretch out of the failure
    // text, and it is the stretch number Except must name for such a rule.
    return [](const RowFacts&) { return std::vector<int>{0}; };
}

Where StretchNo(int k) {
    return [k](const RowFacts&) { return std::vector<int>{k}; };
}

Where FinalStretch() {
    return [](const RowFacts& f) { return std::vector<int>{f.StretchCount()}; };
}

Where StretchesBetween(int a, int b) {
    return [a, b](const RowFacts& f) {
        std::vector<int> stretches;
        // The cap at the row's own count lets callers pass INT_MAX for an open end. With a = 3, a
        // row of two stretches gives an empty list.
        for (int k = a; k <= std::min(b, f.StretchCount()); ++k) {
            stretches.push_back(k);
        }
        return stretches;
    };
}

Where EveryStretch() {
    return StretchesBetween(1, INT_MAX);
}

Where StretchesFrom(int k) {
    return StretchesBetween(k, INT_MAX);
}

Where MiddleStretches() {
    return [](const RowFacts& f) {
        std::vector<int> stretches;
        // The loop stops short of the final stretch: five stretches give 2, 3 and 4, two give
        // none.
        for (int k = 2; k < f.StretchCount(); ++k) {
            stretches.push_back(k);
        }
        return stretches;
    };
}

Where FiftyPositionStretches() {
    return [](const RowFacts& f) {
        std::vector<int> stretches;
        for (int k = 2; k < f.StretchCount(); ++k) {
            if (f.StretchLength(k) == 50) {
                stretches.push_back(k);
            }
        }
        return stretches;
    };
}

std::vector<int> RowsBetween(int first, int last) {
    std::vector<int> rows;
    for (int n = first; n <= last; ++n) {
        rows.push_back(n);
    }
    return rows;
}

std::vector<int> RegularRows() {
    std::vector<int> rows;
    for (int n = 7; n <= 45; ++n) {
        if (!IsIrregular(n)) {
            rows.push_back(n);
        }
    }
    return rows;
}

Rule Each(std::string text, std::vector<int> rows, Where where, Value value, int low, int high) {
    Rule rule;
    rule.text = std::move(text);
    rule.rows = std::move(rows);
    rule.where = std::move(where);
    rule.value = std::move(value);
    rule.low = low;
    rule.high = high;
    return rule;
}

Rule Spans(std::string text, std::vector<int> rows, Where where, Value value, int low, int high) {
    Rule rule =
        Each(std::move(text), std::move(rows), std::move(where), std::move(value), low, high);
    // With both flags set the ends must also occur: values 7, 9 and 11 lie inside 7..12 but still
    // fail at the high end.
    rule.reachesLow = true;
    rule.reachesHigh = true;
    return rule;
}

std::vector<Rule> PerRow(const std::string& text, Where where, Value value,
                         const std::vector<std::pair<int, int>>& rowValues) {
    std::vector<Rule> rules;
    for (const auto& [row, expected] : rowValues) {
        rules.push_back(Each(text, {row}, where, value, expected, expected));
    }
    return rules;
}

Rule Fact(std::string text, int row, std::function<bool(const RowFacts&)> holds) {
    // The truth value becomes 1 or 0 against the range 1..1, so a false statement is reported as
    // "has 0, wanted 1..1".
    return Each(
        std::move(text), {row}, WholeRow(),
        [holds = std::move(holds)](const RowFacts& f, int) { return holds(f) ? 1 : 0; }, 1, 1);
}

Rule Except(Rule rule, std::vector<std::pair<int, int>> items) {
    // This replaces the whole list, so a second Except on the same rule drops the items of the
    // first.
    rule.except = std::move(items);
    return rule;
}

std::vector<std::string> CheckRules(const std::vector<Rule>& rules,
                                    const std::map<int, RowFacts>& facts) {
    std::vector<std::string> failures;
    for (const Rule& rule : rules) {
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int row : rule.rows) {
            // at() throws std::out_of_range when facts has no entry for the row.
            const RowFacts& f = facts.at(row);
            for (int k : rule.where(f)) {
                // A skipped item counts neither against the bounds nor towards lowest and highest.
                if (std::find(rule.except.begin(), rule.except.end(), std::make_pair(row, k)) !=
                    rule.except.end()) {
                    continue;
                }
                const int value = rule.value(f, k);
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
                if (value < rule.low || value > rule.high) {
                    failures.push_back(rule.text + ": row " + std::to_string(row) +
                                       (k > 0 ? ", stretch " + std::to_string(k) : "") + " has " +
                                       std::to_string(value) + ", wanted " +
                                       std::to_string(rule.low) + ".." + std::to_string(rule.high));
                }
            }
        }
        // If no item was read, lowest is still INT_MAX and highest INT_MIN, so a rule built by
        // Spans then reports both ends as missed.
        if (rule.reachesLow && lowest != rule.low) {
            failures.push_back(rule.text + ": the lowest value over the rows is " +
                               std::to_string(lowest) + ", wanted " + std::to_string(rule.low));
        }
        if (rule.reachesHigh && highest != rule.high) {
            failures.push_back(rule.text + ": the highest value over the rows is " +
                               std::to_string(highest) + ", wanted " + std::to_string(rule.high));
        }
    }
    return failures;
}

}  // namespace spawn_orders_test
