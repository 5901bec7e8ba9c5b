/*
 * Registers configurations by type and collects the ones a configuration references, with
 * VisitConfigs and ConfigVisitor::Walk calling each other down the tree.
 */
#include "game/core/config/BaseConfig.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/ConfigProvider.h"

namespace kyv {

void BaseConfig::Init() {
    // typeid(*this) gives the most derived class, so a subclass is filed under its own type.
    ConfigProvider::Add(typeid(*this), shared_from_this());
}

void BaseConfig::Read(const ConfigReader& /*reader*/) {}

void BaseConfig::VisitConfigs(ConfigVisitor& /*visitor*/) const {}

std::vector<std::shared_ptr<BaseConfig>> BaseConfig::GetAllBaseConfigs(const BaseConfig* obj) {
    std::vector<std::shared_ptr<BaseConfig>> out;
    if (obj != nullptr) {
        ConfigVisitor visitor(out, obj);
        obj->VisitConfigs(visitor);
    }
    return out;
}

void ConfigVisitor::Walk(const BaseConfig& config) {
    // The path holds only the ancestors being walked: if A lists B and B lists A, the result is B,
    // A and the second walk of A stops here.
    if (std::find(path_.begin(), path_.end(), &config) != path_.end()) {
        eng::Log::ErrorF(
            "Config {} refers back to itself through its lists; its references are "
            "not walked again",
            config.assetName().empty() ? config.TypeName() : config.assetName());
        return;
    }
    path_.push_back(&config);
    config.VisitConfigs(*this);
    path_.pop_back();
}

}  // namespace kyv
