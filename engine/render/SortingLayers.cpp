/*
 * Keeps an ordered list of layer names and turns a name into its position, which serves as a sort
 * key. The list starts with "Default" and no method drops it, so IndexOf can fall back to that
 * position without checking that the search succeeded.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace eng {

SortingLayers::SortingLayers(Scene& scene) : SceneSystem(scene), names_{"Default"} {}

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    names_ = std::move(names);
}

void SortingLayers::Add(const std::string& name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        names_.push_back(name);
    }
}

int SortingLayers::IndexOf(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        return static_cast<int>(it - names_.begin());
    }
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) ==
        reportedUnknown_.end()) {
        // Remembered in a mutable list because this const lookup would otherwise log the same name
        // again at each call.
        reportedUnknown_.push_back(name);
        Log::ErrorF("Unknown sorting layer: {}", name);
    }
    auto def = std::find(names_.begin(), names_.end(), "Default");
    return static_cast<int>(def - names_.begin());
}

}  // namespace eng
