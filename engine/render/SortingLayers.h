#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace eng {

class Scene;

// The scene's sorting layers, drawn in list order (later layers on top). Sprite renderers,
// world texts and canvases name their layer; an unknown name is logged once and sorts as
// "Default".
class SortingLayers : public SceneSystem {
  public:
    explicit SortingLayers(Scene& scene);

    const std::vector<std::string>& names() const { return names_; }
    // Replaces the list; "Default" is kept (appended first when missing).
    void Set(std::vector<std::string> names);
    // Appends a layer on top of the others (no-op when present).
    void Add(const std::string& name);
    // Position of a layer in draw order; the position of "Default" for unknown names.
    int IndexOf(const std::string& name) const;

  private:
    std::vector<std::string> names_;
    mutable std::vector<std::string> reportedUnknown_;
};

}  // namespace eng
