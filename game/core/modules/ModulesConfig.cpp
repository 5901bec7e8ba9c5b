/*
 * Reads the two module lists by key and presents the same lists, default modules first, to a
 * visitor; Init runs the base step before initialising each configuration GetAllBaseConfigs
 * returns.
 */
#include "game/core/modules/ModulesConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void ModulesConfig::Init() {
    BaseConfig::Init();
    for (const auto& config : GetAllBaseConfigs(this)) {
        config->Init();
    }
}

void ModulesConfig::Read(const ConfigReader& reader) {
    reader.ReadRefList("listDefaultModules", listDefaultModules);
    reader.ReadRefList("listAbTestModules", listAbTestModules);
}

void ModulesConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.List(listDefaultModules);
    visitor.List(listAbTestModules);
}

}  // namespace kyv
