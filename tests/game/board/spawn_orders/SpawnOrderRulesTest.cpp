/*
 * Runs each group of order rules against the facts of the stored rows, then turns the checker on
 * input that must fail. A group travels as a name and a function pointer; the parameterised test
 * calls the function, passes the rules with TableFacts() to CheckRules and expects no failure
 * texts back. The last two tests supply a disturbed row and a range set too low, which shows that
 * CheckRules does report breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/board/spawn_orders/RuleChecker.h"
#include "tests/game/board/spawn_orders/SpawnOrderRules.h"
#include "tests/game/board/spawn_orders/TableFacts.h"
#include "tests/support/CaseNames.h"

namespace spawn_orders_test {
namespace {

std::string Joined(const std::vector<std::string>& failures) {
    std::string text;
    for (const std::string& failure : failures) {
        text += "  " + failure + "\n";
    }
    return text;
}

struct RuleGroup {
    const char* name;
    std::vector<Rule> (*rules)();
};

class SpawnOrderRules : public ::testing::TestWithParam<RuleGroup> {};

TEST_P(SpawnOrderRules, HoldForTheStoredRows) {
    const std::vector<Rule> rules = GetParam().rules();
    // An empty list would yield no failures and pass without checking anything.
    ASSERT_FALSE(rules.empty());
    const std::vector<std::string> failures = CheckRules(rules, TableFacts());
    EXPECT_TRUE(failures.empty()) << failures.size() << " broken:\n" << Joined(failures);
}

INSTANTIATE_TEST_SUITE_P(AllGroups, SpawnOrderRules,
                         ::testing::Values(RuleGroup{"WaveScheme", &WaveSchemeRules},
                                           RuleGroup{"IrregularRows", &IrregularRowRules},
                                           RuleGroup{"Rows16To20", &RulesFor16To20},
                                           RuleGroup{"Rows21To25", &RulesFor21To25},
                                           RuleGroup{"Rows26To29", &RulesFor26To29},
                                           RuleGroup{"Rows30To33", &RulesFor30To33},
                                           RuleGroup{"Rows34To37", &RulesFor34To37},
                                           RuleGroup{"Rows38To41", &RulesFor38To41},
                                           RuleGroup{"Rows42To45", &RulesFor42To45}),
                         eng::test::NameMember{});

// The checker itself: a row whose order is disturbed is reported.
TEST(SpawnOrderRuleChecker, ReportsARowWhoseOrderBreaksItsRules) {
    // A copy, since TableFacts() hands out one shared const map that the other tests read too.
    std::map<int, RowFacts> facts = TableFacts();
    std::vector<int> row = TableRow(14);
    // Break the run of six 14s at 96-101 by swapping its first copy with an earlier own copy.
    const auto other =
        std::find_if(row.begin() + 90, row.begin() + 95, [](int v) { return v != 14; });
    // The search covers indices 90 to 94, and its end, index 95, doubles as the not-found result;
    // swapping that with itself would leave the row unchanged.
    ASSERT_NE(other, row.begin() + 95);
    std::iter_swap(other, row.begin() + 95);
    // emplace keeps an existing entry, so the old facts for 14 must go first. The profile is found
    // anew from the changed row.
    facts.erase(14);
    facts.emplace(14, RowFacts(row, FindRowProfile(14, row)));

    const std::vector<std::string> failures = CheckRules(WaveSchemeRules(), facts);
    EXPECT_FALSE(failures.empty());
    // The swap may break other rules as well, so one matching text is enough.
    EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [](const std::string& failure) {
        return failure.find("six copies of 14") != std::string::npos;
    })) << Joined(failures);
}

TEST(SpawnOrderRuleChecker, ReportsARangeWhoseEndsAreNotReached) {
    const std::vector<Rule> rules = {Spans(
        "first repeat over 16-20", {16, 17, 19, 20}, WholeRow(),
        [](const RowFacts& f, int) { return f.FirstRepeat(); }, 1, 4)};
    const std::vector<std::string> failures = CheckRules(rules, TableFacts());
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures.front().find("the lowest value over the rows is 2, wanted 1"),
              std::string::npos);
}

}  // namespace
}  // namespace spawn_orders_test
