/*
 * Carries out the data service calls directly on an engine preference store, with no cache or
 * state of its own beyond the reference, so the store must outlive the module. Writes reach the
 * store at once, while Save asks it to commit in the background. Copying an entry takes more work,
 * since the kind of the stored value has to be found first.
 */
#include "game/persistence/services/PrefsStoreModule.h"

#include <cmath>
#include <limits>

namespace KYV {

PrefsStoreModule::PrefsStoreModule(const IJsonService& jsonService, eng::PreferenceStore& store)
    : IDataService(jsonService), store_(store) {}

void PrefsStoreModule::SetInt(const std::string& key, int value) {
    store_.SetInt(key, value);
}

void PrefsStoreModule::SetFloat(const std::string& key, float value) {
    store_.SetFloat(key, value);
}

void PrefsStoreModule::SetString(const std::string& key, const std::string& value) {
    store_.SetString(key, value);
}

void PrefsStoreModule::SetStringLater(const std::string& key,
                                      std::function<std::string()> makeText) {
    store_.SetStringLater(key, std::move(makeText));
}

void PrefsStoreModule::PrepareAhead(std::function<void()> work) {
    store_.PrepareAhead(std::move(work));
}

int PrefsStoreModule::GetInt(const std::string& key, int defaultValue) {
    return store_.GetInt(key, defaultValue);
}

float PrefsStoreModule::GetFloat(const std::string& key, float defaultValue) {
    return store_.GetFloat(key, defaultValue);
}

std::string PrefsStoreModule::GetString(const std::string& key, const std::string& defaultValue) {
    return store_.GetString(key, defaultValue);
}

void PrefsStoreModule::Save() {
    // The commit runs on the store's worker, off the frame.
    store_.SaveInBackground();
}

// Values are read straight from the store, so there is no load step; the callback is neither kept
// nor called, and nothing may wait on it.
void PrefsStoreModule::Load(std::function<void(bool)>) {}

bool PrefsStoreModule::HasKey(const std::string& key) {
    return store_.HasKey(key);
}

void PrefsStoreModule::DeleteKey(const std::string& key) {
    store_.DeleteKey(key);
}

// Values are stored as they are, so presence alone counts as Readable and Unreadable is never
// returned here.
StoredEntryState PrefsStoreModule::GetEntryState(const std::string& key) {
    return store_.HasKey(key) ? StoredEntryState::Readable : StoredEntryState::Absent;
}

bool PrefsStoreModule::CopyEntry(const std::string& key, const std::string& copyKey) {
    if (!store_.HasKey(key)) {
        return false;
    }
    // The store keeps each value by kind; a read of another kind gives the default.
    const std::string noText = "\x01";
    const std::string text = store_.GetString(key, noText);
    // NaN serves as the "no float here" mark because an ordinary number, 0 included, could be a
    // stored value.
    const float number = store_.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (text != noText) {
        store_.SetString(copyKey, text);
    } else if (!std::isnan(number)) {
        store_.SetFloat(copyKey, number);
    } else {
        // Neither text nor a float came back for a key known to exist, so the entry is taken as an
        // int.
        store_.SetInt(copyKey, store_.GetInt(key, 0));
    }
    return true;
}

bool PrefsStoreModule::DeleteAll() {
    store_.DeleteAll();
    return true;
}

}  // namespace KYV
