#include "game/persistence/secure/SecurityPrefs.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/log/Log.h"
#include "game/persistence/secure/SecureCrypto.h"

namespace KYV {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// Parses the whole text as a number in the invariant form.
template <typename T>
bool ParseInvariant(std::string_view text, T& value) {
    text = TrimSpaces(text);
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The invariant text of a float: its shortest round-trip digits, and "NaN", "Infinity" or
// "-Infinity" for the values that have no digits.
std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return fmt::format("{}", value);
}

template <typename T>
T GetNumber(SecurityPrefs& prefs, const std::string& key, T defaultValue) {
    const std::string text = prefs.GetString(key, "");
    T value{};
    return ParseInvariant(text, value) ? value : defaultValue;
}

}  // namespace

SecurityPrefs::SecurityPrefs(eng::PreferenceStore& store,
                             std::optional<SecureStoreSettings> settings)
    : store_(store), settings_(std::move(settings)) {}

const SecurityPrefs::DerivedKeys& SecurityPrefs::Derived() {
    if (!derived_) {
        DerivedKeys keys;
        const SecureStoreSettings& settings = settings_.value();
        const crypto::Bytes nameSalt = crypto::Pbkdf2HmacSha1(
            settings.keyNamePassword, settings.salt, kDerivationIterations, blockSize / 8);
        keys.saltForKey = crypto::Base64Encode(nameSalt);
        const crypto::Bytes stream =
            crypto::Pbkdf2HmacSha1(settings.cipherPassword, settings.salt, kDerivationIterations,
                                   keySize / 8 + blockSize / 8);
        std::copy(stream.begin(), stream.begin() + keySize / 8, keys.keys.begin());
        std::copy(stream.begin() + keySize / 8, stream.end(), keys.iv.begin());
        derived_ = std::move(keys);
    }
    return *derived_;
}

std::string SecurityPrefs::MakeHash(std::string_view text) {
    return crypto::Md5Hex(text);
}

std::string SecurityPrefs::EntryName(const std::string& key) {
    // The same few keys are named at every save: each name is hashed once.
    const auto known = entryNames_.find(key);
    if (known != entryNames_.end()) {
        return known->second;
    }
    std::string name = MakeHash(key + Derived().saltForKey);
    entryNames_.emplace(key, name);
    return name;
}

std::string SecurityPrefs::Encrypt(std::string_view text) {
    const DerivedKeys& keys = Derived();
    return EncryptWith(keys.keys, keys.iv, text);
}

std::string SecurityPrefs::EncryptWith(const CipherKeyBytes& key, const CipherIvBytes& iv,
                                       std::string_view text) {
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(key, iv, text));
}

std::string SecurityPrefs::SealWith(const CipherKeyBytes& key, const CipherIvBytes& iv,
                                    const std::string& text) {
    return EncryptWith(key, iv, text + MakeHash(text));
}

std::optional<std::string> SecurityPrefs::Decrypt(std::string_view text) {
    const DerivedKeys& keys = Derived();
    const std::optional<crypto::Bytes> cipher = crypto::Base64Decode(text);
    if (!cipher) {
        return std::nullopt;
    }
    return crypto::Aes256CbcDecrypt(keys.keys, keys.iv, *cipher);
}

void SecurityPrefs::ReportUnavailable() {
    if (!reportedUnavailable_) {
        reportedUnavailable_ = true;
        eng::Log::Alert(eng::LogLevel::Error,
                        "Secure store unavailable: its settings are missing, nothing is saved");
    }
}

bool SecurityPrefs::IsReservedKey(std::string_view key) {
    return key == kKeyCheckKey;
}

bool SecurityPrefs::MayRead(const std::string& key) {
    if (!IsAvailable()) {
        return false;
    }
    if (IsReservedKey(key)) {
        eng::Log::ErrorF("Secure store key {} is reserved", key);
        return false;
    }
    return GetKeyCheck() != KeyCheck::Mismatch;
}

bool SecurityPrefs::MayWrite(const std::string& key) {
    if (!IsAvailable()) {
        ReportUnavailable();
        return false;
    }
    return MayRead(key);
}

SecurityPrefs::KeyCheck SecurityPrefs::GetKeyCheck() {
    if (!IsAvailable()) {
        // Without settings no entry can be found: the store is as good as empty.
        return KeyCheck::Fresh;
    }
    if (!keyCheck_) {
        keyCheck_ = CheckKey();
        if (*keyCheck_ == KeyCheck::Mismatch && namedWithOtherKey_) {
            // Said once, on stderr and in the log file: the player must act on it.
            eng::Log::Alert(
                eng::LogLevel::Error,
                "Secure store key check failed: the stored entries were named with another key "
                "name password (secureStoreKeyNamePassword). Nothing is read or written for "
                "this run; every entry is kept as it is");
        } else if (*keyCheck_ == KeyCheck::Mismatch) {
            eng::Log::Alert(
                eng::LogLevel::Error,
                "Secure store key check failed: the stored entries were written with another "
                "key. Nothing is read or written for this run; every entry is kept as it is");
        }
    }
    return *keyCheck_;
}

bool SecurityPrefs::IsReadOnly() {
    return IsAvailable() && GetKeyCheck() == KeyCheck::Mismatch;
}

SecurityPrefs::KeyCheck SecurityPrefs::CheckKey() {
    const std::string checkName = EntryName(kKeyCheckKey);
    const std::string check = store_.GetString(checkName, "");
    if (!check.empty()) {
        const std::optional<std::string> text = ReadStoredValue(check);
        if (text && *text == kKeyCheckText) {
            return KeyCheck::Confirmed;
        }
    }
    // No check entry that reads: a store from before it, or one written with another key.
    // Under another key no entry reads back, so any entry that does confirms the key (and
    // a check entry that fails beside it is damaged, not a sign of the wrong key).
    // A check entry that reads back under another name was written with another key name
    // password: the entries decrypt, but none would be found under its name, and writing
    // would double the store.
    bool foundEntry = !check.empty();
    bool anyReads = false;
    for (const std::string& name : store_.Keys()) {
        if (name == checkName || name.size() != static_cast<std::size_t>(hashLen) ||
            name.find_first_not_of("0123456789abcdef") != std::string::npos) {
            continue;
        }
        const std::string stored = store_.GetString(name, "");
        if (stored.empty()) {
            continue;
        }
        foundEntry = true;
        if (const std::optional<std::string> text = ReadStoredValue(stored)) {
            if (*text == kKeyCheckText) {
                namedWithOtherKey_ = true;
                return KeyCheck::Mismatch;
            }
            anyReads = true;
        }
    }
    if (anyReads) {
        return KeyCheck::Unmarked;
    }
    return foundEntry ? KeyCheck::Mismatch : KeyCheck::Fresh;
}

void SecurityPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    if (!MayWrite(key)) {
        return;
    }
    // Sealing is the same for the same text: a text the key was given before reuses its
    // sealed form (and the store sees no change), a new one is sealed off the frame.
    SealedText& sealed = sealedByKey_[key];
    if (!sealed.stored || sealed.plain != value) {
        const DerivedKeys& keys = Derived();
        sealed.plain = value;
        sealed.stored =
            std::make_shared<const eng::LaterText>([cipherKey = keys.keys, iv = keys.iv, value] {
                return SealWith(cipherKey, iv, value);
            });
    }
    store_.SetStringLater(EntryName(key), sealed.stored);
}

void SecurityPrefs::SetStringLater(const std::string& key, std::function<std::string()> makeText) {
    if (!MayWrite(key)) {
        return;
    }
    // The maker owns copies of the cipher's key and vector: it may run on the commit worker
    // after this store is gone.
    const DerivedKeys& keys = Derived();
    store_.SetStringLater(EntryName(key),
                          [cipherKey = keys.keys, iv = keys.iv, make = std::move(makeText)] {
                              return SealWith(cipherKey, iv, make());
                          });
}

void SecurityPrefs::PrepareAhead(std::function<void()> work) {
    if (IsAvailable() && !IsReadOnly()) {
        store_.PrepareAhead(std::move(work));
    }
}

std::optional<std::string> SecurityPrefs::ReadStoredValue(const std::string& stored) {
    std::optional<std::string> plain = Decrypt(stored);
    if (!plain || plain->size() < static_cast<std::size_t>(hashLen)) {
        return std::nullopt;
    }
    const std::size_t headSize = plain->size() - hashLen;
    if (MakeHash(std::string_view(*plain).substr(0, headSize)) !=
        std::string_view(*plain).substr(headSize)) {
        return std::nullopt;
    }
    plain->resize(headSize);
    return plain;
}

SecurityPrefs::SecureRead SecurityPrefs::GetSecurityValue(const std::string& key) {
    SecureRead read;
    if (!MayRead(key)) {
        return read;
    }
    const std::string stored = store_.GetString(EntryName(key), "");
    if (stored.empty()) {
        return read;
    }
    std::optional<std::string> head = ReadStoredValue(stored);
    if (!head) {
        read.state = StoredEntryState::Unreadable;
        return read;
    }
    read.state = head->empty() ? StoredEntryState::Absent : StoredEntryState::Readable;
    read.text = std::move(*head);
    return read;
}

void SecurityPrefs::SetString(const std::string& key, const std::string& value) {
    SetSecurityValue(key, value);
}

void SecurityPrefs::SetInt(const std::string& key, int value) {
    SetSecurityValue(key, fmt::format("{}", value));
}

void SecurityPrefs::SetLong(const std::string& key, std::int64_t value) {
    SetSecurityValue(key, fmt::format("{}", value));
}

void SecurityPrefs::SetFloat(const std::string& key, float value) {
    SetSecurityValue(key, FloatText(value));
}

std::string SecurityPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    SecureRead read = GetSecurityValue(key);
    return read.text.empty() ? defaultValue : std::move(read.text);
}

int SecurityPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetNumber(*this, key, defaultValue);
}

std::int64_t SecurityPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    return GetNumber(*this, key, defaultValue);
}

float SecurityPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetNumber(*this, key, defaultValue);
}

bool SecurityPrefs::HasKey(const std::string& key) {
    return !GetSecurityValue(key).text.empty();
}

void SecurityPrefs::DeleteKey(const std::string& key) {
    if (MayWrite(key)) {
        store_.DeleteKey(EntryName(key));
    }
}

void SecurityPrefs::DeleteAll() {
    if (IsReadOnly()) {
        return;
    }
    store_.DeleteAll();
}

bool SecurityPrefs::Save() {
    if (IsAvailable()) {
        if (GetKeyCheck() == KeyCheck::Mismatch) {
            return false;
        }
        // Kept in every save, so a store from before the check entry, or one emptied by
        // DeleteAll, gets it back.
        if (sealedCheck_.empty()) {
            const DerivedKeys& keys = Derived();
            sealedCheck_ = SealWith(keys.keys, keys.iv, kKeyCheckText);
        }
        store_.SetString(EntryName(kKeyCheckKey), sealedCheck_);
        keyCheck_ = KeyCheck::Confirmed;
    }
    return store_.SaveInBackground();
}

StoredEntryState SecurityPrefs::GetEntryState(const std::string& key) {
    return GetSecurityValue(key).state;
}

bool SecurityPrefs::CopyEntry(const std::string& key, const std::string& copyKey) {
    if (!MayWrite(key) || !MayWrite(copyKey)) {
        return false;
    }
    const std::string stored = store_.GetString(EntryName(key), "");
    if (stored.empty()) {
        return false;
    }
    store_.SetString(EntryName(copyKey), stored);
    return true;
}

}  // namespace KYV
