#pragma once

#include "engine/store/PreferenceStore.h"
#include "game/persistence/services/IDataService.h"

namespace KYV {

// The plain data service: values stored in the preference store as they are.
class PrefsStoreModule : public IDataService {
  public:
    PrefsStoreModule(const IJsonService& jsonService, eng::PreferenceStore& store);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetStringLater(const std::string& key, std::function<std::string()> makeText) override;
    void PrepareAhead(std::function<void()> work) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void Save() override;
    // Removes every entry of the preference store, the secure service's entries included
    // (both services write into the one store); the debug menu's player-data reset.
    bool DeleteAll() override;
    void Load(std::function<void(bool)> callback) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    StoredEntryState GetEntryState(const std::string& key) override;
    bool CopyEntry(const std::string& key, const std::string& copyKey) override;

  private:
    eng::PreferenceStore& store_;
};

}  // namespace KYV
