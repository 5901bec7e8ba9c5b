/*
 * Binds the data services on demand and passes every accessor through that one step, so a caller
 * may ask for a service in any order without binding first. The settings supplier is called at
 * most once, at that binding.
 */
#include "game/persistence/save/DataServiceBinding.h"

namespace KYV {

DataServiceBinding::DataServiceBinding(std::filesystem::path storeFile, SettingsSource settings)
    : storeFile_(std::move(storeFile)), settings_(std::move(settings)) {}

void DataServiceBinding::InitBindingInjection() {
    if (isInit) {
        return;
    }
    isInit = true;
    services_ = std::make_unique<DataServices>(
        storeFile_, settings_ ? settings_() : std::optional<SecureStoreSettings>());
}

DataServices& DataServiceBinding::Services() {
    InitBindingInjection();
    return *services_;
}

IDataService& DataServiceBinding::DataSecure() {
    return Services().DataSecure();
}

IDataService& DataServiceBinding::DataNormal() {
    return Services().DataNormal();
}

IJsonService& DataServiceBinding::Json() {
    return Services().Json();
}

void DataServiceBinding::SaveData() {
    // Asking for the services here binds them if need be, so even a first save knows whether it
    // may write.
    if (Services().Secure().IsReadOnly()) {
        // The secure store's key is wrong: nothing of the store is written for the run.
        return;
    }
    DataNormal().Save();
    DataSecure().Save();
}

void DataServiceBinding::WaitForSaves() {
    // Waiting does not bind: services never bound have no saves to wait for.
    if (services_) {
        services_->Store().WaitForSaves();
    }
}

}  // namespace KYV
