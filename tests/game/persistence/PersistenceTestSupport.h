#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/services/DataServices.h"
#include "tests/support/TempFolder.h"

namespace KYV::test {

// Settings used by the tests only (the game's own live in assets/settings.json).
inline SecureStoreSettings TestSecureSettings() {
    SecureStoreSettings settings;
    settings.keyNamePassword = "0123456789abcdef0123456789abcdef";
    settings.cipherPassword = "fedcba9876543210fedcba9876543210";
    settings.salt = {1, 2, 3, 4, 5, 6, 7, 8};
    return settings;
}

// A preference store in a fresh folder with the bound data services over it.
class ServicesFixture {
  public:
    explicit ServicesFixture(std::optional<SecureStoreSettings> settings = TestSecureSettings())
        : settings_(std::move(settings)) {
        Reopen();
    }

    std::filesystem::path StoreFile() const { return folder_ / "preferences.sqlite"; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Closes and opens the store again, as a new launch does (unsaved changes are lost).
    void Reopen() {
        services_.reset();
        services_ = std::make_unique<DataServices>(StoreFile(), settings_);
    }
    DataServices& services() { return *services_; }

  private:
    eng::test::TempFolder folder_;
    std::optional<SecureStoreSettings> settings_;
    std::unique_ptr<DataServices> services_;
};

}  // namespace KYV::test
