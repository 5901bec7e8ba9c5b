#pragma once

#include <set>
#include <vector>

#include "tests/game/board/spawn_orders/RuleChecker.h"

namespace spawn_orders_test {

// Measures the rule tables read, by name.
extern const Value kFirstRepeat;
extern const Value kDistinctInFirstTen;
extern const Value kPositionOne;
extern const Value kLongestRun;
extern const Value kRunsOfTwo;
extern const Value kRunsOfThree;
extern const Value kRunsOfFour;
extern const Value kRunsOfThreeOrMore;
extern const Value kEqualNeighbours;
extern const Value kWidestOwnGap;
extern const Value kWidestCopyGap;
extern const Value kMostOpen;
extern const Value kMostInTen;
extern const Value kFirstCompletionOfRow;
extern const Value kLastToShow;
extern const Value kLastToCome;
extern const Value kLastUnpreviewedToShow;
extern const Value kFirstCompletion;
extern const Value kCompletedInLastTen;
extern const Value kEarliestLastOwnBeforeEnd;
extern const Value kLastOwnInLastTen;
extern const Value kLongestRunIn;
extern const Value kWidestOwnGapIn;
extern const Value kOpensInValueOrder;
extern const Value kStartsWithLowest;
extern const Value kLastPositionCompletes;
extern const Value kLatestPreviewedFirstOwn;
extern const Value kEarliestPreviewedFirstOwn;
extern const Value kOwnAtFirstTwo;
extern const Value kOwnAtLastTwo;
extern const Value kOwnAtLast;
extern const Value kCompletionsWithinLast;
extern const Value kHomesInGridLastStretch;

// The rows whose final stretch is joined from the grid's last two stretches.
std::vector<int> FinalStretchJoined();

void Append(std::vector<Rule>& rules, std::vector<Rule> more);

// True when positions first..last hold exactly these numbers.
bool Holds(const RowFacts& f, int first, int last, const std::vector<int>& values);

// True when a run of exactly this length starts at the position.
bool HasRun(const RowFacts& f, int start, int length);

// True when the numbers open at the end of stretch k are exactly the later-wave numbers that
// came early so far, plus the extra ones.
bool OnlyPreviewedOpenAtEnd(const RowFacts& f, int k, std::set<int> extra);

}  // namespace spawn_orders_test
