#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// The configuration classes the asset loader can make, by class name. An asset names its
// class with "$type", or by its file name. A fallback class may read assets of classes not
// (yet) registered, when the asset has the fallback's marker member.
class ConfigTypes {
  public:
    using Factory = std::function<std::shared_ptr<BaseConfig>()>;

    template <typename T>
    void Register() {
        Add(T::kConfigName, typeid(T), [] { return std::make_shared<T>(); });
    }
    void Add(std::string name, std::type_index type, Factory factory);

    std::shared_ptr<BaseConfig> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // The class name registered for a type, or nullptr.
    const std::string* NameOf(std::type_index type) const;

    // Assets of unknown classes that carry member `marker` are read as class `name`.
    void SetFallback(std::string name, std::string marker);
    const std::string& fallbackName() const { return fallbackName_; }
    const std::string& fallbackMarker() const { return fallbackMarker_; }

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::type_index, std::string> names_;
    std::string fallbackName_;
    std::string fallbackMarker_;
};

}  // namespace kyv
