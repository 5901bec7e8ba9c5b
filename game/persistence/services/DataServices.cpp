#include "game/persistence/services/DataServices.h"

namespace KYV {

DataServices::DataServices(const std::filesystem::path& storeFile,
                           std::optional<SecureStoreSettings> secureSettings)
    : store_(std::make_unique<eng::PreferenceStore>(storeFile)),
      securityPrefs_(*store_, std::move(secureSettings)),
      normal_(json_, *store_),
      secure_(json_, securityPrefs_) {}

DataServices::~DataServices() {
    // Entries made later are made with the JSON service: every save handed over is made
    // and committed before the services end.
    store_->WaitForSaves();
}

}  // namespace KYV
