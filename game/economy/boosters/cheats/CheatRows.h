#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kyv {

// One row of the debug menu: a label, an integer input with its default, and what the
// row does with the input. A row with `choices` is a drop-down: its input is the index of
// the chosen entry, and `defaultInput` the one shown selected.
struct CheatRow {
    CheatRow(std::string rowLabel, int rowDefault, std::function<void(int)> rowApply,
             std::vector<std::string> rowChoices = {})
        : label(std::move(rowLabel)),
          defaultInput(rowDefault),
          apply(std::move(rowApply)),
          choices(std::move(rowChoices)) {}

    std::string label;
    int defaultInput = 0;
    std::function<void(int)> apply;
    std::vector<std::string> choices;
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
