#pragma once

#include <vector>

namespace kyv {

// The built-in dispense queues as the catalogue reads them.
class ThemeSpawnData {
  public:
    ThemeSpawnData() = delete;
    // A copy of the built-in queue for a theme of `objectCount` stickers; empty when the table
    // has none.
    static std::vector<int> GetSpawnData(int objectCount);
};

}  // namespace kyv
