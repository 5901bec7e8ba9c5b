#pragma once

#include <string>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"

namespace kyv {

// Keeps the rows handed to the debug menu until the menu itself exists; finds a row by
// its label and runs it with an input.
class StandInCheatCatalogue : public BaseModule, public ICheatCatalogue {
  public:
    struct OwnedRow {
        std::string owner;
        CheatRow row;
    };

    void AddRows(const std::string& owner, std::vector<CheatRow> rows) override;
    const std::vector<OwnedRow>& rows() const { return _rows; }
    const CheatRow* Find(const std::string& label) const;
    // Runs the row with the input; false when no row has the label.
    bool Run(const std::string& label, int input) const;

  private:
    std::vector<OwnedRow> _rows;
};

}  // namespace kyv
