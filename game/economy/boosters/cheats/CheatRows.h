#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kyv {

// One debug menu row of a module: a label, a whole-number input with its default, and what
// the row does with the typed number.
struct CheatRow {
    std::string label;
    int defaultInput = 0;
    std::function<void(int)> apply;
};

// Registers the rows in the debug menu's registry (ModuleController::cheatCode) as input
// rows; a typed text that is not a whole number leaves the row with a format error. Without
// a registry (a scene with no module object), nothing is registered.
void AddCheatRows(const std::string& owner, std::vector<CheatRow> rows);

}  // namespace kyv
