/*
 * Stores shader values by integer id and hands out those ids by name; a getter for an id that was
 * never set returns its fallback, or null for a texture.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <mutex>

namespace eng {

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
    // The process-wide table of property names (ids are stable for the whole run).
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    // The size is read before the insertion, so the first name gets 1 and the next 2. A known name
    // keeps its id, and 0 is never given out.
    auto [it, inserted] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
}

Color MaterialPropertyBlock::GetColor(int id, Color fallback) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    textures_.clear();
}

}  // namespace eng
