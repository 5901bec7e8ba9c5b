#pragma once

#include <string>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// The configuration asset of one module: the module's type by its full name
// ("_KYV.EnergyModule", or the bare class name for classes outside the namespaces, such as
// "Pools") and, optionally, the name of a template to instantiate as the module's object.
class BaseModuleConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(BaseModuleConfig, "_KYV.BaseModuleConfig")

    std::string moduleName;
    // A template of the scene's template library; empty for a plain object.
    std::string modulePrefab;
    // A documentation link for the editor; no effect at run time.
    std::string docsUrl;

    void Read(const ConfigReader& reader) override;

    // Editor validation hooks.
    void ForceValidate() { OnValidate(); }
    virtual void OnValidate() { ValidateModuleScript(); }
    virtual void ValidateModuleScript() {}
};

}  // namespace kyv
