#pragma once

#include <vector>

#include "tests/game/board/spawn_orders/RuleChecker.h"

namespace spawn_orders_test {

// The order rules of the rows, stated group by group. Each group lists the rules that its rows
// keep beyond the copies the profiles place.
std::vector<Rule> WaveSchemeRules();    // all rows, the regular rows, and the rows for 10-14
std::vector<Rule> IrregularRowRules();  // 7, 8, 9, 15, 18
std::vector<Rule> RulesFor16To20();     // 16, 17, 19, 20
std::vector<Rule> RulesFor21To25();
std::vector<Rule> RulesFor26To29();
std::vector<Rule> RulesFor30To33();
std::vector<Rule> RulesFor34To37();
std::vector<Rule> RulesFor38To41();
std::vector<Rule> RulesFor42To45();

}  // namespace spawn_orders_test
