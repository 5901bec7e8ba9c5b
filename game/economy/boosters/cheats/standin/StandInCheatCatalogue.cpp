/*
 * Holds cheat rows in memory with their owner, so they can be looked up by label and run without a
 * menu.
 */
#include "game/economy/boosters/cheats/standin/StandInCheatCatalogue.h"

namespace kyv {

void StandInCheatCatalogue::AddRows(const std::string& owner, std::vector<CheatRow> rows) {
    for (CheatRow& row : rows) {
        _rows.push_back({owner, std::move(row)});
    }
}

// With duplicate labels the first added row wins. The pointer goes stale once AddRows makes the
// vector grow.
const CheatRow* StandInCheatCatalogue::Find(const std::string& label) const {
    for (const OwnedRow& owned : _rows) {
        if (owned.row.label == label) {
            return &owned.row;
        }
    }
    return nullptr;
}

bool StandInCheatCatalogue::Run(const std::string& label, int input) const {
    const CheatRow* row = Find(label);
    if (row == nullptr || !row->apply) {
        return false;
    }
    row->apply(input);
    return true;
}

}  // namespace kyv
