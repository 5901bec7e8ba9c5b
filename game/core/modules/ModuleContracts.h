#pragma once

#include <memory>
#include <string>

namespace kyv {

class BaseModuleConfig;

// A game-logic module, made by the module provider from its configuration.
class IModule {
  public:
    virtual ~IModule() = default;
    virtual void Init(std::shared_ptr<BaseModuleConfig> config) = 0;
    virtual void OnApplyAbAndRemoteConfig() = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;
    virtual void Dispose() = 0;
};

// One module's save record. Key is its preference-store key ("_KYV." and the module's
// class name); GetValue its JSON. Records that can be read back from saved JSON also offer
// `void SetValue(const std::string& json)`.
class ISaveData {
  public:
    virtual ~ISaveData() = default;
    virtual std::string Key() const = 0;
    virtual std::string GetValue() const = 0;
    // Fills defaults after loading.
    virtual void Init() = 0;
};

// A module that keeps state in a save record.
class ISaveableModule {
  public:
    virtual ~ISaveableModule() = default;
    virtual std::shared_ptr<ISaveData> GetSaveData() = 0;
};

}  // namespace kyv
