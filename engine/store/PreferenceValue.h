#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace eng {

// A stored preference keeps the kind it was set with: a string, an int or a float.
using PreferenceValue = std::variant<std::string, int, float>;
using PreferenceMap = std::unordered_map<std::string, PreferenceValue>;

// What changed in memory since the file last matched it.
struct PendingChanges {
    // Every entry of the file goes before the changed keys are written.
    bool clearAll = false;
    // Keys set or deleted; a key missing from the values is deleted from the file.
    std::unordered_set<std::string> keys;

    bool Empty() const { return !clearAll && keys.empty(); }
    void Clear() {
        clearAll = false;
        keys.clear();
    }
};

}  // namespace eng
