/*
 * Keeps the registry of configurations and the asset source in one shared state. A look-up tries
 * the registry first and falls back to the assets.
 */
#include "game/core/config/ConfigProvider.h"

namespace kyv {
namespace {

struct ProviderState {
    std::unordered_map<std::type_index, std::shared_ptr<IConfig>> configs;
    std::shared_ptr<ConfigAssets> assets;
};

ProviderState& State() {
    static ProviderState state;
    return state;
}

}  // namespace

// Matches the exact type: asking for a base class does not find an entry filed under a derived
// one.
std::shared_ptr<IConfig> ConfigProvider::Find(std::type_index configType) {
    auto& configs = State().configs;
    auto it = configs.find(configType);
    return it == configs.end() ? nullptr : it->second;
}

std::shared_ptr<IConfig> ConfigProvider::Get(std::type_index configType) {
    if (auto found = Find(configType)) {
        return found;
    }
    if (auto assets = Assets()) {
        if (auto loaded = assets->TryLoad(configType)) {
            // Init is what files the loaded asset in the registry; without it the next Get would
            // go back to the assets.
            loaded->Init();
            return loaded;
        }
    }
    return nullptr;
}

void ConfigProvider::Add(std::type_index configType, std::shared_ptr<IConfig> config) {
    State().configs[configType] = std::move(config);
}

void ConfigProvider::SetAssets(std::shared_ptr<ConfigAssets> assets) {
    State().assets = std::move(assets);
}

std::shared_ptr<ConfigAssets> ConfigProvider::Assets() {
    return State().assets;
}

void ConfigProvider::Clear() {
    // The asset source keeps its own cache, so a configuration asked for again may come back as
    // the same instance.
    State().configs.clear();
}

}  // namespace kyv
