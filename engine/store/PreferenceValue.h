#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/store/LaterText.h"

namespace eng {

// A stored preference keeps the kind it was set with: a string, an int or a float. A string
// whose making is costly may be held as a text made later (LaterText): it is a string for
// every reader and in the file, made by the first that needs it (usually the commit worker).
using LaterTextPtr = std::shared_ptr<const LaterText>;
using PreferenceValue = std::variant<std::string, int, float, LaterTextPtr>;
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
