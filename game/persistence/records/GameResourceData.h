#pragma once

#include <functional>

namespace kyv {

// A plain holder of the energy and gem counts with a change callback for each; not part of
// any saved record.
struct GameResourceData {
    int energyCount = 0;
    int gemCount = 0;
    std::function<void(int)> OnEnergyChanged;
    std::function<void(int)> OnGemChanged;
};

}  // namespace kyv
