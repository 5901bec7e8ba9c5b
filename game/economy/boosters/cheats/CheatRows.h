#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kyv {

// One row of the debug menu: a label, an integer input with its default, and what the
// row does with the input.
struct CheatRow {
    std::string label;
    int defaultInput = 0;
    std::function<void(int)> apply;
};

// The debug menu's catalogue as a module takes it. Modules hand their rows over in
// AddCheatcode; without a module taking the role, no row is shown.
class ICheatCatalogue {
  public:
    virtual ~ICheatCatalogue() = default;
    virtual void AddRows(const std::string& owner, std::vector<CheatRow> rows) = 0;
};

// Hands the rows to the catalogue when one is present.
void AddCheatRows(const std::string& owner, std::vector<CheatRow> rows);

}  // namespace kyv
