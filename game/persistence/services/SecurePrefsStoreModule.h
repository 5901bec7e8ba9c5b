#pragma once

#include "game/persistence/secure/SecurityPrefs.h"
#include "game/persistence/services/IDataService.h"

namespace KYV {

// The secure data service: every value goes through the secure store (hashed key names,
// encrypted and checksummed values). All saved game data passes through it.
class SecurePrefsStoreModule : public IDataService {
  public:
    SecurePrefsStoreModule(const IJsonService& jsonService, SecurityPrefs& prefs);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetStringLater(const std::string& key, std::function<std::string()> makeText) override;
    void PrepareAhead(std::function<void()> work) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void Save() override;
    void Load(std::function<void(bool)> callback) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    StoredEntryState GetEntryState(const std::string& key) override;
    bool CopyEntry(const std::string& key, const std::string& copyKey) override;

  private:
    SecurityPrefs& prefs_;
};

}  // namespace KYV
