/*
 * Keeps two maps in step, name to factory and type to name, so a configuration can be created by
 * name and its name found from its type.
 */
#include "game/core/config/ConfigTypes.h"

namespace kyv {

void ConfigTypes::Add(std::string name, std::type_index type, Factory factory) {
    // The name is copied here first, because the next line moves it away.
    names_[type] = name;
    factories_[std::move(name)] = std::move(factory);
}

std::shared_ptr<BaseConfig> ConfigTypes::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

const std::string* ConfigTypes::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : &it->second;
}

void ConfigTypes::SetFallback(std::string name, std::string marker) {
    fallbackName_ = std::move(name);
    fallbackMarker_ = std::move(marker);
}

}  // namespace kyv
