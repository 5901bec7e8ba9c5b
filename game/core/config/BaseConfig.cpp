#include "game/core/config/BaseConfig.h"

#include "game/core/config/ConfigProvider.h"

namespace kyv {

void BaseConfig::Init() {
    ConfigProvider::Add(typeid(*this), shared_from_this());
}

void BaseConfig::Read(const ConfigReader& /*reader*/) {}

void BaseConfig::VisitConfigs(ConfigVisitor& /*visitor*/) const {}

std::vector<std::shared_ptr<BaseConfig>> BaseConfig::GetAllBaseConfigs(const BaseConfig* obj) {
    std::vector<std::shared_ptr<BaseConfig>> out;
    if (obj != nullptr) {
        ConfigVisitor visitor(out);
        obj->VisitConfigs(visitor);
    }
    return out;
}

}  // namespace kyv
