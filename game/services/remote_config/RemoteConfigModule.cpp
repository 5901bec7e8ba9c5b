/*
 * Resolves tunable values by trying several texts per key until one parses, and keeps the local
 * store in step with what the remote service sends. The constructor indexes the records and works
 * out the defaults handed to the service. Load starts a fetch, and OnFetched copies its values
 * into m_DictValue and then into the local store. The typed getters go through FirstParsed, while
 * the setters write the local store and leave m_DictValue as it is.
 */
#include "game/services/remote_config/RemoteConfigModule.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace KYV {

using kyv::RemoteConfigData;

RemoteConfigModule::RemoteConfigModule(const IJsonService& json,
                                       std::shared_ptr<ISetUpSdkService> setUp,
                                       std::shared_ptr<IRemoteConfigService> remote,
                                       IDataService& localData, bool isTest, const Records& records,
                                       std::uint64_t timeOutSeconds,
                                       eng::MainThreadDispatcher* answers)
    : IDataService(json),
      m_ServiceSetUp(std::move(setUp)),
      m_Remote(std::move(remote)),
      m_LocalData(localData),
      m_IsTest(isTest),
      m_FetchTimeout(timeOutSeconds),
      answers_(answers) {
    eng::Log::WarningF("Fetch TimeOut:{}", timeOutSeconds);
    for (const auto& record : records) {
        if (!record || record->keyName.empty()) {
            continue;
        }
        // The first record of a key wins; a duplicate neither replaces it nor adds to m_Order.
        if (m_DictData.emplace(record->keyName, record).second) {
            m_Order.push_back(record->keyName);
        }
        // GetString already finds the record just added, so outside test mode a text cached by an
        // earlier run comes before the record's default: with "5" cached and "3" as default, the
        // service is given "5".
        m_ServiceDefaults[record->keyName] = GetString(record->keyName, record->defaultValue);
    }
}

std::string RemoteConfigModule::RemoteValue(const std::string& key) const {
    auto record = m_DictData.find(key);
    // An unregistered key gives an empty text even when a fetch brought it in.
    if (record == m_DictData.end()) {
        return {};
    }
    if (m_IsTest) {
        return record->second->testValue;
    }
    auto fetched = m_DictValue.find(key);
    return fetched == m_DictValue.end() ? std::string() : fetched->second;
}

std::string RemoteConfigModule::CachedValue(const std::string& key) {
    return m_LocalData.GetString(PREFIX + key, "");
}

std::string RemoteConfigModule::ConfigValue(const std::string& key) const {
    auto record = m_DictData.find(key);
    if (record == m_DictData.end()) {
        return {};
    }
    return m_IsTest ? record->second->testValue : record->second->defaultValue;
}

template <typename T, typename Parse>
T RemoteConfigModule::FirstParsed(const std::string& key, T defaultValue, Parse parse) {
    // All three texts are built first, then tried in this order. A text that parse refuses counts
    // as absent, so if ToInt rejects the fetched text, GetInt goes on to the cached one.
    for (const std::string& text : {RemoteValue(key), CachedValue(key), ConfigValue(key)}) {
        T value{};
        if (parse(text, value)) {
            return value;
        }
    }
    return defaultValue;
}

void RemoteConfigModule::SetInt(const std::string& key, int value) {
    SetString(key, std::to_string(value));
}

void RemoteConfigModule::SetFloat(const std::string& key, float value) {
    // fmt writes the shortest text that reads back as the same float, so 0.1f is stored as "0.1".
    SetString(key, fmt::format("{}", value));
}

void RemoteConfigModule::SetBool(const std::string& key, bool value) {
    SetString(key, value ? "True" : "False");
}

void RemoteConfigModule::SetString(const std::string& key, const std::string& value) {
    // The cached text ranks below a fetched one: outside test mode, with "5" fetched for a
    // registered key, setting 7 still reads back as 5 in this run.
    m_LocalData.SetString(PREFIX + key, value);
}

int RemoteConfigModule::GetInt(const std::string& key, int defaultValue) {
    return FirstParsed<int>(key, defaultValue, &RemoteConfigData::ToInt);
}

float RemoteConfigModule::GetFloat(const std::string& key, float defaultValue) {
    return FirstParsed<float>(key, defaultValue, &RemoteConfigData::ToFloat);
}

bool RemoteConfigModule::GetBool(const std::string& key, bool defaultValue) {
    return FirstParsed<bool>(key, defaultValue, &RemoteConfigData::ToBool);
}

std::string RemoteConfigModule::GetString(const std::string& key, const std::string& defaultValue) {
    return FirstParsed<std::string>(key, defaultValue, [](const std::string& text, auto& out) {
        out = text;
        // An empty text counts as no value, so the search moves on to the next source.
        return !text.empty();
    });
}

void RemoteConfigModule::Save() {
    m_LocalData.Save();
}

bool RemoteConfigModule::HasKey(const std::string& key) {
    // A registered key counts as present even with nothing cached, so DeleteKey, which removes
    // just the cache entry, does not make it disappear here.
    return m_LocalData.HasKey(PREFIX + key) || m_DictData.count(key) != 0 ||
           m_DictValue.count(key) != 0;
}

void RemoteConfigModule::DeleteKey(const std::string& key) {
    m_LocalData.DeleteKey(PREFIX + key);
}

StoredEntryState RemoteConfigModule::GetEntryState(const std::string& key) {
    return m_LocalData.GetEntryState(PREFIX + key);
}

bool RemoteConfigModule::CopyEntry(const std::string& key, const std::string& copyKey) {
    return m_LocalData.CopyEntry(PREFIX + key, PREFIX + copyKey);
}

bool RemoteConfigModule::IsReady() const {
    return m_ServiceSetUp && m_ServiceSetUp->IsReady();
}

std::int64_t RemoteConfigModule::FetchTimeoutMs() {
    const float cheat = m_LocalData.GetFloat(CHEAT_FETCH_TIME_OUT, -1.0f);
    // A positive cheat value in the local store overrides the configured seconds: 2.5 gives 2500
    // ms, while the fallback of -1 with 60 configured gives 60000 ms.
    const double seconds =
        cheat > 0.0f ? static_cast<double>(cheat) : static_cast<double>(m_FetchTimeout);
    return static_cast<std::int64_t>(seconds * 1000.0);
}

void RemoteConfigModule::Load(std::function<void(bool)> callback) {
    if (!IsReady() || !m_Remote) {
        eng::Log::Warning(
            "Remote config not fetched: the SDK set-up is not ready or there is no remote service");
        // The caller still hears the failure (its analytics and its loading popup wait on
        // it), never inside this call when there is a queue to answer through.
        if (callback && answers_ != nullptr) {
            answers_->Post([callback = std::move(callback)] { callback(false); });
        } else if (callback) {
            callback(false);
        }
        return;
    }
    const std::int64_t timeoutMs = FetchTimeoutMs();
    // Defaults and time-out go in before Fetch, because the desktop service copies the time-out
    // into the request when it sends it.
    m_Remote->SetDefaults(m_ServiceDefaults);
    m_Remote->SetFetchTimeout(std::chrono::milliseconds(timeoutMs));
    const auto started = std::chrono::steady_clock::now();
    eng::Log::WarningF("FetchTimeout Config:{}", m_Remote->FetchTimeout().count());
    std::weak_ptr<bool> alive = alive_;
    m_Remote->Fetch([this, alive, started, callback = std::move(callback)]() mutable {
        // The service is shared and may outlive this module. If the module is gone, the answer is
        // dropped and the caller's callback does not run.
        if (alive.lock()) {
            OnFetched(started, std::move(callback));
        }
    });
}

void RemoteConfigModule::OnFetched(std::chrono::steady_clock::time_point started,
                                   std::function<void(bool)> callback) {
    m_FetchTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    const RemoteFetchStatus status = m_Remote->LastFetchStatus();
    if (status == RemoteFetchStatus::Pending) {
        eng::Log::Info("Latest Fetch call still pending.");
    } else if (status == RemoteFetchStatus::Failure) {
        if (m_Remote->LastFailureReason() == RemoteFailureReason::Throttled) {
            eng::Log::Info("Fetch throttled until " + m_Remote->ThrottleEndTime());
        } else if (m_Remote->LastFailureReason() == RemoteFailureReason::Error) {
            eng::Log::Info("Fetch failed for unknown reason");
        }
    } else {
        // Must come before Values: until then the desktop service still lists the defaults or an
        // earlier activation.
        m_Remote->Activate();
        eng::Log::InfoF("Remote data loaded and ready (last fetch time {}).",
                        m_Remote->LastFetchTime());
        for (const auto& [key, value] : m_Remote->Values()) {
            if (key.find(KEY_MARKER) == std::string::npos) {
                continue;
            }
            // The desktop service also lists defaults that the document left out, so those with
            // the marker land here too. Entries from an earlier fetch stay until overwritten.
            m_DictValue[key] = value;
            eng::Log::Warning("[ABRCT] Remote: [" + key + ", " + value + "]");
        }
        // Walking the registered keys keeps fetched keys without a record out of the cache. An
        // empty value leaves the earlier cached text in place, and in test mode the test values
        // are what gets stored.
        for (const std::string& key : m_Order) {
            const std::string value = RemoteValue(key);
            if (!value.empty()) {
                m_LocalData.SetString(PREFIX + key, value);
            }
        }
        m_LocalData.Save();
    }
    if (callback) {
        // Runs last, so the caller already reads the new values; a status still Pending is
        // reported as false.
        callback(status == RemoteFetchStatus::Success);
    }
}

void RemoteConfigModule::DefaultOverrideRemote() {
    // These texts were settled in the constructor and are written without the marker or empty-text
    // checks of OnFetched. In test mode the getters still answer with the test value first.
    for (const auto& [key, value] : m_ServiceDefaults) {
        m_LocalData.SetString(PREFIX + key, value);
        m_DictValue[key] = value;
    }
    m_LocalData.Save();
}

}  // namespace KYV
