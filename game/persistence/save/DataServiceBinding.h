#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "game/persistence/save/IServicesDataHub.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/services/DataServices.h"

namespace KYV {

// The binding of the data services over the preference store file, made once on first use
// (InitBindingInjection), with the secure store's settings read at that moment. It serves
// the save cycle as the services hub's data part; its SaveData flushes both services (and
// nothing at all when the secure store's key is wrong, which makes the store read-only). The
// services hub keeps one and adds its own records to the save.
class DataServiceBinding : public IServicesDataHub {
  public:
    using SettingsSource = std::function<std::optional<SecureStoreSettings>()>;

    // `settings` defaults to the values of the loaded settings file.
    explicit DataServiceBinding(std::filesystem::path storeFile,
                                SettingsSource settings = &SecureStoreSettings::FromSettings);

    bool isInit = false;
    // Binds the services once; later calls do nothing.
    void InitBindingInjection();

    IDataService& DataSecure() override;
    IDataService& DataNormal() override;
    IJsonService& Json() override;
    void SaveData() override;
    void WaitForSaves() override;

    // The bound services (binding them first).
    DataServices& Services();
    // The preference store's file; its folder is the data folder the services write in.
    const std::filesystem::path& StoreFile() const { return storeFile_; }

  private:
    std::filesystem::path storeFile_;
    SettingsSource settings_;
    std::unique_ptr<DataServices> services_;
};

}  // namespace KYV
