#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/services/StoredEntryState.h"

namespace KYV {

// The secure store beneath the secure data service. Every entry is a string of the
// preference store whose name is a salted hash of the caller's key and whose value is the
// caller's text followed by its MD5 check digest, encrypted with AES-256-CBC and written
// as Base64. An entry that was changed, comes from elsewhere, was written with other
// settings, is not Base64 or does not decrypt reads as missing.
//
// Numbers are stored as their invariant text ("-12", "0.25", "NaN", "Infinity"), whatever the
// process locale, so a change of locale cannot make saved numbers unreadable.
//
// Without valid settings the store is unavailable: reads find nothing and writes are
// dropped (logged once), so entries written with the real settings are never touched.
class SecurityPrefs {
  public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int hashLen = 32;
    static constexpr int kDerivationIterations = 1000;

    SecurityPrefs(eng::PreferenceStore& store, std::optional<SecureStoreSettings> settings);

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetLong(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, float value);
    // The stored text, or `defaultValue` when there is none (empty text reads as none).
    std::string GetString(const std::string& key, const std::string& defaultValue);
    // The stored text as that number; `defaultValue` when absent or not a number.
    int GetInt(const std::string& key, int defaultValue);
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    // Empties the whole preference store, plain entries included.
    void DeleteAll();
    // Flushes the preference store to disk.
    bool Save();

    // Whether something readable, something unreadable or nothing is stored under the key.
    StoredEntryState GetEntryState(const std::string& key);
    // Copies the stored entry unchanged to the entry of `copyKey`.
    bool CopyEntry(const std::string& key, const std::string& copyKey);
    bool IsAvailable() const { return settings_.has_value(); }

    // The preference-store name of a caller's key: 32 lowercase hexadecimal digits.
    std::string EntryName(const std::string& key);
    // MD5 of the UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string MakeHash(std::string_view text);
    // Base64 of the AES-256-CBC encryption of the text.
    std::string Encrypt(std::string_view text);
    // The inverse; nothing for text that is not Base64 or does not decrypt.
    std::optional<std::string> Decrypt(std::string_view text);
    // The cipher key and initialisation vector (for tests that check the format).
    const std::array<std::uint8_t, keySize / 8>& CipherKey() { return Derived().keys; }
    const std::array<std::uint8_t, blockSize / 8>& CipherIv() { return Derived().iv; }

  private:
    struct DerivedKeys {
        std::string saltForKey;
        std::array<std::uint8_t, keySize / 8> keys{};
        std::array<std::uint8_t, blockSize / 8> iv{};
    };
    struct SecureRead {
        StoredEntryState state = StoredEntryState::Absent;
        std::string text;
    };

    const DerivedKeys& Derived();
    void SetSecurityValue(const std::string& key, const std::string& value);
    SecureRead GetSecurityValue(const std::string& key);
    void ReportUnavailable();

    eng::PreferenceStore& store_;
    std::optional<SecureStoreSettings> settings_;
    std::optional<DerivedKeys> derived_;
    bool reportedUnavailable_ = false;
};

}  // namespace KYV
