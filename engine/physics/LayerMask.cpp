/*
 * Keeps one process-wide table of 32 layer names and looks it up both ways, by linear search for a
 * name and directly by index. The table is filled on first use, and a rename shows in later
 * lookups and masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Slot 3 and slots 6 to 31 stay empty, which marks them as unnamed.
std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test, empty text would match the first unnamed slot.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

LayerMaskBits LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMaskBits mask = 0;
    for (std::string_view name : names) {
        // An unknown name gives -1, whose bit is 0. "Default" and "UI" give 1 | 32 = 33.
        mask |= Bit(NameToLayer(name));
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::ErrorF("Layer index {} is out of range 0..31", layer);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

}  // namespace eng
