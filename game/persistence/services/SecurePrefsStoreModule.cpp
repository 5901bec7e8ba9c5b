/*
 * Forwards data service calls to the SecurityPrefs object it holds by reference, which must
 * outlive it. Nothing is cached or transformed here, so how keys and values are protected, and
 * when a commit happens, is decided entirely behind that object. Code that needs to change the
 * stored form has no hook in this layer.
 */
#include "game/persistence/services/SecurePrefsStoreModule.h"

namespace KYV {

SecurePrefsStoreModule::SecurePrefsStoreModule(const IJsonService& jsonService,
                                               SecurityPrefs& prefs)
    : IDataService(jsonService), prefs_(prefs) {}

void SecurePrefsStoreModule::SetInt(const std::string& key, int value) {
    prefs_.SetInt(key, value);
}

void SecurePrefsStoreModule::SetFloat(const std::string& key, float value) {
    prefs_.SetFloat(key, value);
}

void SecurePrefsStoreModule::SetString(const std::string& key, const std::string& value) {
    prefs_.SetString(key, value);
}

void SecurePrefsStoreModule::SetStringLater(const std::string& key,
                                            std::function<std::string()> makeText) {
    prefs_.SetStringLater(key, std::move(makeText));
}

void SecurePrefsStoreModule::PrepareAhead(std::function<void()> work) {
    prefs_.PrepareAhead(std::move(work));
}

int SecurePrefsStoreModule::GetInt(const std::string& key, int defaultValue) {
    return prefs_.GetInt(key, defaultValue);
}

float SecurePrefsStoreModule::GetFloat(const std::string& key, float defaultValue) {
    return prefs_.GetFloat(key, defaultValue);
}

std::string SecurePrefsStoreModule::GetString(const std::string& key,
                                              const std::string& defaultValue) {
    return prefs_.GetString(key, defaultValue);
}

void SecurePrefsStoreModule::Save() {
    prefs_.Save();
}

// The callback is dropped without being called, so a caller must not wait for it before reading
// values.
void SecurePrefsStoreModule::Load(std::function<void(bool)>) {}

bool SecurePrefsStoreModule::HasKey(const std::string& key) {
    return prefs_.HasKey(key);
}

void SecurePrefsStoreModule::DeleteKey(const std::string& key) {
    prefs_.DeleteKey(key);
}

// The answer comes from the secure store because presence alone is not enough here: an entry can
// exist and still be Unreadable.
StoredEntryState SecurePrefsStoreModule::GetEntryState(const std::string& key) {
    return prefs_.GetEntryState(key);
}

// The secure store does the copy itself; this layer does not probe the kind of value as the plain
// service does.
bool SecurePrefsStoreModule::CopyEntry(const std::string& key, const std::string& copyKey) {
    return prefs_.CopyEntry(key, copyKey);
}

}  // namespace KYV
