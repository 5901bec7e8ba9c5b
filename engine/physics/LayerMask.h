#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

// The project's layer names (like its tag list, a project setting): layers 0..31, with the
// built-in names "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and
// "UI" (5). The application names its own layers at start-up.
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;

    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or empty text for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMaskBits GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMaskBits Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
    }
    // Names a layer (out-of-range indices are refused with an error log).
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only (tests).
    static void ResetNames();
};

}  // namespace eng
