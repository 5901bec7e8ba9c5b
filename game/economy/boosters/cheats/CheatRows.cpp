#include "game/economy/boosters/cheats/CheatRows.h"

#include "game/core/modules/ModuleProvider.h"

namespace kyv {

void AddCheatRows(const std::string& owner, std::vector<CheatRow> rows) {
    if (auto* catalogue = ModuleProvider::GetByRole<ICheatCatalogue>()) {
        catalogue->AddRows(owner, std::move(rows));
    }
}

}  // namespace kyv
