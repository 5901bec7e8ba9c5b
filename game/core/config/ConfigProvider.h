#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigNotFoundError.h"

namespace kyv {

// The type-keyed registry of configuration assets: each asset registers itself under its
// own type (Init); look-ups match that exact type. A type asked for that nobody registered
// is read from the assets (its class's own asset file), initialised and returned; when
// there is no such asset the typed look-up fails with "Could not locate config: " and the
// type's full name. Main thread only.
class ConfigProvider {
  public:
    ConfigProvider() = delete;

    template <typename TConfig>
    static std::shared_ptr<TConfig> Get() {
        if (auto found = Find(typeid(TConfig))) {
            if (auto typed = std::dynamic_pointer_cast<TConfig>(found)) {
                return typed;
            }
        }
        if (auto assets = Assets()) {
            if (auto loaded = assets->template TryLoad<TConfig>()) {
                loaded->Init();
                return loaded;
            }
        }
        throw ConfigNotFoundError(TConfig::kTypeName);
    }
    // The same by a type value, but nothing instead of an error.
    static std::shared_ptr<IConfig> Get(std::type_index configType);
    // Stores or replaces the entry.
    static void Add(std::type_index configType, std::shared_ptr<IConfig> config);

    // Where unregistered configurations are read from (none: nothing is read).
    static void SetAssets(std::shared_ptr<ConfigAssets> assets);
    static std::shared_ptr<ConfigAssets> Assets();

    // Forgets every registered configuration (the assets stay).
    static void Clear();

  private:
    static std::shared_ptr<IConfig> Find(std::type_index configType);
};

}  // namespace kyv
