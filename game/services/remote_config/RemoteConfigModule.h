#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "game/core/config/RemoteConfigData.h"
#include "game/persistence/services/IDataService.h"
#include "game/services/hub/contracts/ISetUpSdkService.h"
#include "game/services/remote_config/IRemoteConfigService.h"

namespace KYV {

// The remotely tunable values, read with the typed getters of saved data. Each registered
// key answers from the freshest source there is: the value fetched in this run, then the
// value cached by an earlier run (the plain store's "Remote" + key), then the record's
// in-app default. In test mode the record's test value takes the place of the fetched and
// the default value. Only fetched keys that contain "ZPL" are kept. Main thread only.
class RemoteConfigModule : public IDataService {
  public:
    static constexpr const char* PREFIX = "Remote";
    static constexpr const char* CHEAT_FETCH_TIME_OUT = "CHEAT_FETCH_TIME_OUT";
    static constexpr const char* KEY_MARKER = "ZPL";

    using Records = std::vector<std::shared_ptr<kyv::RemoteConfigData>>;

    // `localData` holds the cache; `timeOutSeconds` bounds each fetch. Records without a
    // key are skipped. A load that cannot start answers through `answers` (the next drain),
    // or at once without one.
    RemoteConfigModule(const IJsonService& json, std::shared_ptr<ISetUpSdkService> setUp,
                       std::shared_ptr<IRemoteConfigService> remote, IDataService& localData,
                       bool isTest, const Records& records, std::uint64_t timeOutSeconds,
                       eng::MainThreadDispatcher* answers = nullptr);

    // Every setter writes the one cache entry "Remote" + key.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // "True" or "False" (hides the store's 1/0 form: remote values are words).
    void SetBool(const std::string& key, bool value);

    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    // The first source that reads "True" or "False" (any case, white space ignored).
    bool GetBool(const std::string& key, bool defaultValue);

    void Save() override;
    // Fetches the remote values once the analytics SDK is ready; `callback(success)`.
    // While the SDK is not ready, or without a remote service, nothing is fetched and the
    // callback answers false.
    void Load(std::function<void(bool)> callback) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    StoredEntryState GetEntryState(const std::string& key) override;
    bool CopyEntry(const std::string& key, const std::string& copyKey) override;

    bool IsReady() const;
    // Seconds from the start of the last completed fetch to its answer.
    float FetchTime() const { return m_FetchTime; }
    // The fetch time-out now in force, in milliseconds.
    std::int64_t FetchTimeoutMs();
    // Writes every in-app default into the cache and the fetched values.
    void DefaultOverrideRemote();

  private:
    std::string RemoteValue(const std::string& key) const;
    std::string CachedValue(const std::string& key);
    std::string ConfigValue(const std::string& key) const;
    template <typename T, typename Parse>
    T FirstParsed(const std::string& key, T defaultValue, Parse parse);
    void OnFetched(std::chrono::steady_clock::time_point started,
                   std::function<void(bool)> callback);

    std::shared_ptr<ISetUpSdkService> m_ServiceSetUp;
    std::shared_ptr<IRemoteConfigService> m_Remote;
    IDataService& m_LocalData;
    bool m_IsTest = false;
    std::vector<std::string> m_Order;
    std::map<std::string, std::shared_ptr<kyv::RemoteConfigData>> m_DictData;
    std::map<std::string, std::string> m_DictValue;
    std::map<std::string, std::string> m_ServiceDefaults;
    std::uint64_t m_FetchTimeout = 60;
    eng::MainThreadDispatcher* answers_ = nullptr;
    float m_FetchTime = 0.0f;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KYV
