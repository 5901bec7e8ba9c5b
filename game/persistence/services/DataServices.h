#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/store/PreferenceStore.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/secure/SecurityPrefs.h"
#include "game/persistence/services/JsonModule.h"
#include "game/persistence/services/PrefsStoreModule.h"
#include "game/persistence/services/SecurePrefsStoreModule.h"

namespace KYV {

// The bound data services over one preference store: the JSON service, the plain service
// and the secure service (the encrypted store, on the desktop as on devices). Both data
// services write into the same store; the secure service's hashed key names keep them
// apart. Made once by the services hub's binding and kept for the run.
class DataServices {
  public:
    // Opens (or creates) the preference store file.
    DataServices(const std::filesystem::path& storeFile,
                 std::optional<SecureStoreSettings> secureSettings);
    // Waits for the saves handed over.
    ~DataServices();
    DataServices(const DataServices&) = delete;
    DataServices& operator=(const DataServices&) = delete;

    IJsonService& Json() { return json_; }
    IDataService& DataNormal() { return normal_; }
    IDataService& DataSecure() { return secure_; }
    SecurityPrefs& Secure() { return securityPrefs_; }
    eng::PreferenceStore& Store() { return *store_; }

  private:
    std::unique_ptr<eng::PreferenceStore> store_;
    JsonModule json_;
    SecurityPrefs securityPrefs_;
    PrefsStoreModule normal_;
    SecurePrefsStoreModule secure_;
};

}  // namespace KYV
