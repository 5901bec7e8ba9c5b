#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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
//
// A reserved check entry holds a fixed text written under the store's key, so that a store
// written with another key is not taken for damaged entries: when the check entry does not
// read back and no other entry does either, the key is wrong, which is logged once; reads
// then find nothing and nothing is written for the run, so every entry stays as it is. When
// the key is right, an entry that fails its check is damaged. A store written before the
// check entry existed gets it at its next save.
class SecurityPrefs {
  public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int hashLen = 32;
    static constexpr int kDerivationIterations = 1000;
    // The check entry's key (hashed like every other key) and the text it holds. Callers
    // cannot read, write, copy or delete it.
    static constexpr const char* kKeyCheckKey = "SecureStore.KeyCheck";
    static constexpr const char* kKeyCheckText = "mergejar secure store key check";

    // What the stored entries say of the key, decided at the first entry operation.
    enum class KeyCheck {
        // Nothing of the secure store is stored yet.
        Fresh,
        // No check entry that reads, but another entry reads back: written before the check
        // entry existed (or the check entry itself is damaged).
        Unmarked,
        // The check entry reads back.
        Confirmed,
        // Neither the check entry nor any other stored entry reads back: the entries were
        // written with another key. Read-only for the run.
        Mismatch,
    };

    SecurityPrefs(eng::PreferenceStore& store, std::optional<SecureStoreSettings> settings);

    void SetString(const std::string& key, const std::string& value);
    // As SetString for a text that `makeText` makes later, with its check digest and
    // encryption, off the frame on the store's commit worker (or at the first read).
    // `makeText` must own what it reads.
    void SetStringLater(const std::string& key, std::function<std::string()> makeText);
    // Hands `work` to the preference store's commit worker ahead of the next save (see
    // PreferenceStore::PrepareAhead); nothing runs when nothing of this store is written.
    void PrepareAhead(std::function<void()> work);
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
    // Writes the check entry when the key is not wrong, then hands the preference store's
    // changes to its commit worker (PreferenceStore::SaveInBackground). Writes nothing when
    // the key is wrong.
    bool Save();

    KeyCheck GetKeyCheck();
    // Whether the store refuses every write for the run (the key is wrong).
    bool IsReadOnly();
    static bool IsReservedKey(std::string_view key);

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
    using CipherKeyBytes = std::array<std::uint8_t, keySize / 8>;
    using CipherIvBytes = std::array<std::uint8_t, blockSize / 8>;
    struct DerivedKeys {
        std::string saltForKey;
        CipherKeyBytes keys{};
        CipherIvBytes iv{};
    };
    struct SecureRead {
        StoredEntryState state = StoredEntryState::Absent;
        std::string text;
    };

    const DerivedKeys& Derived();
    static std::string EncryptWith(const CipherKeyBytes& key, const CipherIvBytes& iv,
                                   std::string_view text);
    // The stored form of a caller's text: the text and its check digest, encrypted.
    static std::string SealWith(const CipherKeyBytes& key, const CipherIvBytes& iv,
                                const std::string& text);
    void SetSecurityValue(const std::string& key, const std::string& value);
    SecureRead GetSecurityValue(const std::string& key);
    // The caller's text of a stored value, or nothing when it fails its check.
    std::optional<std::string> ReadStoredValue(const std::string& stored);
    KeyCheck CheckKey();
    // Whether an operation on the caller's key may go on: the store is available, the key
    // is not reserved (logged) and, for writes, the store is not read-only.
    bool MayRead(const std::string& key);
    bool MayWrite(const std::string& key);
    void ReportUnavailable();

    eng::PreferenceStore& store_;
    std::optional<SecureStoreSettings> settings_;
    std::optional<DerivedKeys> derived_;
    // The last text written under a caller's key with SetString and its sealed form.
    struct SealedText {
        std::string plain;
        eng::LaterTextPtr stored;
    };
    std::unordered_map<std::string, SealedText> sealedByKey_;
    // Entry names by caller's key, and the check entry's stored text (the same at every save).
    std::unordered_map<std::string, std::string> entryNames_;
    std::string sealedCheck_;
    bool reportedUnavailable_ = false;
    // Set when the check entry reads back under another name (another key name password).
    bool namedWithOtherKey_ = false;
    std::optional<KeyCheck> keyCheck_;
};

}  // namespace KYV
