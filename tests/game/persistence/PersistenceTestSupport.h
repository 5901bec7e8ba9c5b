#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SqliteConnection.h"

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

// Well-formed settings with another cipher password: the entry names are the same, the
// values do not decrypt.
inline SecureStoreSettings OtherCipherPassword() {
    SecureStoreSettings other = TestSecureSettings();
    other.cipherPassword = "00112233445566778899aabbccddeeff";
    return other;
}

// Well-formed settings with another key name password: the values decrypt, but every entry
// is looked for under another name.
inline SecureStoreSettings OtherKeyNamePassword() {
    SecureStoreSettings other = TestSecureSettings();
    other.keyNamePassword = "ffeeddccbbaa99887766554433221100";
    return other;
}

// Every row of a store's file as written ("key kind value"), in key order.
inline std::vector<std::string> FileRows(const std::filesystem::path& file) {
    eng::SqliteConnection connection(file);
    eng::SqliteStatement rows =
        connection.Prepare("SELECT key, kind, quote(value) FROM preferences ORDER BY key");
    std::vector<std::string> result;
    while (rows.Step()) {
        result.push_back(rows.ColumnText(0) + " " + rows.ColumnText(1) + " " + rows.ColumnText(2));
    }
    return result;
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
