// The services hub's start-up road and life cycle: wake-up, the service chain, the replay
// of start-up events at start, the heartbeat, the frame drain, pause and quit.
#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <optional>

#include "engine/app/ApplicationInfo.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpAddress.h"
#include "game/core/config/RemoteConfigResource.h"
#include "game/core/config/Settings.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/utils/DateTime.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/persistence/save/SaveLog.h"
#include "game/services/AttributionEventConfig.h"
#include "game/services/ServicesController.h"
#include "game/services/ab_tests/ABTestConfig.h"
#include "game/services/ab_tests/AnalyticABTestModule.h"
#include "game/services/ab_tests/VariantName.h"
#include "game/services/analytics/AnalyticsServiceModule.h"
#include "game/services/analytics/AttributionAnalyticModule.h"
#include "game/services/analytics/DesktopAnalyticsService.h"
#include "game/services/analytics/SocialAnalyticEvent.h"
#include "game/services/hub/RedactedId.h"
#include "game/services/hub/SetUpAnalyticsServiceModule.h"
#include "game/services/hub/TimeServerModule.h"
#include "game/services/hub/UserLocationIP.h"
#include "game/services/placeholders/AdsMock.h"
#include "game/services/placeholders/AnalyticEventMock.h"
#include "game/services/placeholders/LeaderBoardMock.h"
#include "game/services/placeholders/LoginMock.h"
#include "game/services/placeholders/ScoreModule.h"
#include "game/services/placeholders/SetUpSdkMock.h"
#include "game/services/placeholders/SocialAppEventsMock.h"
#include "game/services/remote_config/DesktopRemoteConfigService.h"

namespace KYV {
namespace {

using kyv::EventList;

// The server-time endpoint's path on the host the settings name.
constexpr const char* kTimeServerPath = "/helper/get_time_utc";
constexpr float kTimeServerInterval = 60.0f;

}  // namespace

EventParam ServicesController::HubParam() const {
    return EventParam(std::any(const_cast<ServicesController*>(this)));
}

void ServicesController::AddToSupportLog(const std::string& message, int type) {
    const eng::CivilDateTime now = eng::TicksToCivil(eng::Clock::NowTicks());
    SaveLog::AddLog({message, "", type,
                     fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.month, now.day,
                                 now.year, now.hour, now.minute, now.second)});
}

void ServicesController::BehaviourAwake() {
    if (isInitAwake) {
        return;
    }
    // Every log message from now on is kept for the support mail.
    // The listener holds nothing of the hub: the log may call it from a worker thread
    // while the hub goes.
    logListener_ = eng::Log::AddListener([](const std::string& message, eng::LogLevel level) {
        AddToSupportLog(message, Logs::TypeOf(level));
    });
    // The main-thread queue is a member: it exists with the hub and is drained in Update.
    Init();
    InitAllServices();
    StartTimeServer();
    // The review information, once per run.
    RequestReviewInfo();
    StartCoroutine(CountOneSecond());
    isInitAwake = true;
}

void ServicesController::InitAllServices() {
    if (isInitAllServices) {
        return;
    }
    isInitAllServices = true;
    Init();
    IDataService& normal = DataNormal();
    m_IsNewInstall = normal.GetBool(SERVICE_FIRST_TIME, true);
    if (m_IsNewInstall) {
        normal.SetBool(SERVICE_FIRST_TIME, false);
    }

    // The social SDK has no desktop counterpart: its placeholder stays until consent.
    m_SetUpSocial = std::make_shared<SetUpSdkMock>();
    if (!m_SetUpAnalytics) {
        m_SetUpAnalytics = std::make_shared<SetUpAnalyticsServiceModule>();
    }
    m_SetUpAnalytics->Init([this](bool ready) {
        if (ready) {
            RaiseInitEvent(EventList::Service::ANALYTICS_LOADED);
        }
    });

    m_Ads = std::make_shared<AdsMock>(false, mainThread_);
    // The same score, board and account services on every platform: the board lives in
    // memory, the best scores in the secure store.
    auto board = std::make_shared<LeaderBoardMock>();
    m_LeaderBoard = board;
    m_Score = std::make_shared<ScoreModule>(DataSecure(), *board);
    m_Login = std::make_shared<LoginMock>();
    m_ABTest = std::make_shared<AnalyticABTestModule>(
        normal, config ? config->abTestConfigs : std::vector<std::shared_ptr<ABTestConfig>>{});

    InitAnalyticsBackEnds();
    if (config) {
        eng::Log::WarningF("Analytics SDK version: {}", config->analyticsSdkVersion);
    }
    BindRemoteConfig();
    if (config) {
        eng::Log::WarningF("Remote config SDK version: {}", config->remoteConfigSdkVersion);
    }
    SetPushCustomEventAnalyticsService();

    // The consent panel was settled before the controllers woke (the controller host waits
    // for it); the consent form's road starts the set-ups after consent.
    StartCoroutine(RequestATT());

    const AttributionEventConfig* table = config ? config->attributionEventConfig.get() : nullptr;
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        backEnd->Init();
        backEnd->Init(table);
    }
}

void ServicesController::InitAnalyticsBackEnds() {
    const AttributionEventConfig* table = config ? config->attributionEventConfig.get() : nullptr;
    // The logging placeholder first, on every platform.
    m_ListAnalytics.insert(m_ListAnalytics.begin(), std::make_shared<AnalyticEventMock>());
    // No social SDK on a desktop build: its back-end keeps a bounded cache.
    m_ListAnalytics.push_back(
        std::make_shared<SocialAnalyticEvent>(std::make_shared<SocialAppEventsMock>()));
    if (!analyticsService_) {
        // Beside the preference store: the data folder of this run.
        const auto* binding = dynamic_cast<const DataServiceBinding*>(data_.get());
        analyticsService_ = std::make_shared<DesktopAnalyticsService>(
            binding != nullptr ? binding->StoreFile().parent_path()
                               : eng::ApplicationInfo::dataDirectory());
    }
    m_AnalyticsService = std::make_shared<KYV::AnalyticsServiceModule>(
        m_SetUpAnalytics, analyticsService_,
        table != nullptr ? table->GetAnalyticsIgnoreList() : std::vector<std::string>{},
        mainThread_);
    m_ListAnalytics.push_back(m_AnalyticsService);
    m_Attribution =
        std::make_shared<AttributionAnalyticModule>(std::make_shared<AttributionServiceMock>());
    if (table != nullptr) {
        std::map<std::string, std::string> dict;
        for (auto& [name, token] : table->GetDictEvent()) {
            dict[name] = token;
        }
        m_Attribution->SetDictEvent(std::move(dict));
        m_Attribution->SetListEventRev(table->GetAttributionRevenueList());
    }
    m_ListAnalytics.push_back(m_Attribution);
}

void ServicesController::SetPushCustomEventAnalyticsService() {
    if (!config || !config->remoteCustomEventSwitch || !m_AnalyticsService) {
        return;
    }
    // Remote values are words ("True", "False"): read as the remote configuration reads them.
    const std::string& key = config->remoteCustomEventSwitch->keyName;
    const bool isOn =
        m_RemoteConfig ? m_RemoteConfig->GetBool(key, true) : DataRemote().GetBool(key, true);
    m_AnalyticsService->SetIsDisable(!isOn);
    eng::Log::InfoF("Analytics service custom events: {}", isOn ? "on" : "off");
}

void ServicesController::BindRemoteConfig() {
    // The address is a setting; a host started beside the game names itself in the
    // environment.
    const std::string address = kyv::Settings::GetStringOrEnvironment(
        "remoteConfigAddress", "MERGEJAR_REMOTE_CONFIG_ADDRESS");
    // The local host's access token goes only to a loopback host.
    std::string authorization;
    const std::optional<eng::HttpAddress> parsed = eng::HttpAddress::Parse(address);
    const std::string token = kyv::Settings::GetString("testBucketAccessToken");
    if (parsed && parsed->IsLoopback() && !token.empty()) {
        authorization = eng::BasicAuthorization("", token);
    }
    if (!m_RemoteService) {
        m_RemoteService =
            std::make_shared<DesktopRemoteConfigService>(mainThread_, address, authorization);
    }
    const kyv::RemoteConfigResource* resource =
        config ? config->remoteConfigResource.get() : nullptr;
    RemoteConfigModule::Records records;
    if (resource != nullptr) {
        for (const auto& field : kyv::RemoteConfigResource::Fields()) {
            records.push_back(resource->*field.member);
        }
    }
    m_RemoteConfig = std::make_unique<RemoteConfigModule>(
        Json(), m_SetUpAnalytics, m_RemoteService, DataNormal(),
        config != nullptr && config->isTestRemoteConfig, records,
        config != nullptr ? static_cast<std::uint64_t>(config->remoteConfigTimeout) : 60u,
        &mainThread_);
    m_DataRemote = m_RemoteConfig.get();
}

void ServicesController::StartSdkAfterConsent(bool /*isHaveIDFA*/) {
    if (m_Attribution) {
        const ServicesConfig::PlatformConfig tokens =
            config ? config->attributionConfig : ServicesConfig::PlatformConfig{};
        m_Attribution->InitAttribution(tokens.androidID, tokens.iosID, DataNormal(),
                                       m_ConsentOutcome);
    }
    // Whatever the social SDK answers, its set-up is over.
    m_SetUpSocial->Init([this](bool) { RaiseInitEvent(EventList::Service::SOCIAL_LOADED); });
    InitAds();
}

void ServicesController::InitAds() {
    // A desktop build has no advertisement mediation (the mediation module and the
    // waterfall are never bound here): the placeholder answers, and the service counts as
    // ready. Whether every advertisement counts as loaded is the setting
    // "placeholderAdsLoaded" (a whole number, 0 or 1), else the configuration's flag.
    if (adsAfterConsent_) {
        m_Ads = adsAfterConsent_;
    } else {
        const bool loaded = kyv::Settings::GetInt("placeholderAdsLoaded",
                                                  config && config->IsEditorAdsLoaded ? 1 : 0) != 0;
        m_Ads = std::make_shared<AdsMock>(loaded, mainThread_);
    }
    eng::Log::Info("Ads:" + m_Ads->GetInfo(bannerPos));
    RaiseInitEvent(EventList::Service::INIT_AD_DONE);
}

eng::HttpClient& ServicesController::Http() {
    if (!http_) {
        http_ = std::make_unique<eng::HttpClient>(mainThread_);
    }
    return *http_;
}

void ServicesController::StartTimeServer() {
    if (!m_TimeServer) {
        m_TimeServer = std::make_shared<TimeServerModule>(this, &Http());
    }
    // Built for other code to ask; no flow of the game looks the region up.
    if (!m_Location) {
        m_Location =
            std::make_shared<UserLocationIP>(&Http(), kyv::Settings::GetString("ipLookupAddress"));
    }
    // The host is a setting of the build, never part of the code. The stored override of
    // the address is honoured only in development builds: a release build asks no server
    // that a stored value names.
    const std::string host = kyv::Settings::GetString("timeServerHost");
    const std::string builtIn = host.empty() ? std::string() : host + kTimeServerPath;
    m_TimeServer->SetServerURL(eng::ApplicationInfo::IsDevelopmentBuild()
                                   ? DataSecure().GetString(SERVER_URL_KEY, builtIn)
                                   : builtIn);
    m_TimeServer->SetCheckType(Record().timeCheckType);
    eng::WeakRef<ServicesController> self(this);
    m_TimeServer->RequestTimeAuto(kTimeServerInterval, [self](bool answered) {
        if (ServicesController* hub = answered ? self.Get() : nullptr) {
            hub->Retention().UpdateTimeNow();
            EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER);
        }
    });
}

void ServicesController::RequestTimeServer() {
    Init();
    if (!m_TimeServer) {
        return;
    }
    m_TimeServer->RequestTimeNow([](bool answered) {
        if (answered) {
            EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER);
        }
    });
}

void ServicesController::RaiseInitEvent(std::string_view name) {
    if (m_IsInitializing) {
        m_InitEvents.emplace_back(name);
        return;
    }
    EventController::RaiseEvent(name);
}

void ServicesController::BehaviourStart() {
    m_IsInitializing = false;
    // A handler's own start-up event goes out at once now, so the queue stays as it is.
    const std::vector<std::string> queued = m_InitEvents;
    if (!queued.empty()) {
        std::string names;
        for (const std::string& name : queued) {
            names += (names.empty() ? "" : ", ") + name;
        }
        eng::Log::Info("Services start, replaying: " + names);
    }
    for (const std::string& name : queued) {
        EventController::RaiseEvent(name, HubParam());
    }
    m_InitEvents.clear();
}

void ServicesController::OnEventRaise(std::string_view gameEvent, const EventParam*) {
    if (gameEvent == EventList::Service::SOCIAL_LOADED) {
        PushCachedEvents();
    } else if (gameEvent == EventList::Service::ANALYTICS_LOADED) {
        HandleAnalyticsLoaded();
    } else if (gameEvent == EventList::Service::INIT_AD_DONE) {
        HandleInitAdDone();
    } else if (gameEvent == EventList::Service::ON_ADD_ANALYTIC_SAVE_DATA) {
        SaveData();
    }
}

void ServicesController::HandleAnalyticsLoaded() {
    PushCachedEvents();
    eng::WeakRef<ServicesController> self(this);
    DataRemote().Load([self](bool success) {
        if (ServicesController* hub = self.Get()) {
            hub->OnRemoteConfigLoaded(success);
        }
    });
    if (m_AnalyticsService) {
        m_AnalyticsService->RequestPseudoId([self](const std::string& pseudoId) {
            if (ServicesController* hub = self.Get()) {
                hub->OnAnalyticsPseudoId(pseudoId);
            }
        });
    }
}

void ServicesController::OnRemoteConfigLoaded(bool success) {
    SetPushCustomEventAnalyticsService();
    EventController::RaiseEvent(EventList::Service::REMOTE_CONFIG_LOADED,
                                EventParam(std::any(this), std::any(success)));
    if (success) {
        eng::Log::Warning("Remote config loaded");
        AnalyticParams params;
        params["time"] = m_RemoteConfig ? m_RemoteConfig->FetchTime() : 0.0f;
        PushEvent("remote_load_success", 1.0f, &params);
    } else {
        eng::Log::Warning("Remote config failed to load");
        PushEvent("remote_load_failed", 1.0f, nullptr);
    }
}

void ServicesController::OnAnalyticsPseudoId(const std::string& pseudoId) {
    Record().analyticsPseudoId = pseudoId;
    // An identifier: only its fingerprint reaches the log.
    eng::Log::Warning("Analytics pseudo id: " + RedactedId(pseudoId));
}

eng::Task<void> ServicesController::CountOneSecond() {
    while (true) {
        // Real time: the heartbeat goes on whatever the game's time scale.
        co_await eng::WaitForSecondsRealtime(1.0);
        EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, HubParam());
    }
}

void ServicesController::BehaviourUpdate(float /*deltaTime*/) {
    mainThread_.Drain();
}

void ServicesController::BehaviourPauseApp(bool isPaused) {
    if (isPaused) {
        SaveData();
        WaitForSaves();
    }
}

void ServicesController::BehaviourQuitApp() {
    SaveData();
    WaitForSaves();
}

void ServicesController::OnDestroy() {
    if (logListener_ >= 0) {
        eng::Log::RemoveListener(logListener_);
        logListener_ = -1;
    }
}

void ServicesController::SetUpAbTest(std::shared_ptr<ABTestConfig> abConfig) {
    SetUpAbTest(std::move(abConfig), m_IsNewInstall);
}

int ServicesController::GetAbVersionValue(const std::string& variantName) {
    if (const std::optional<int> version = ParseVariantName(variantName).Version()) {
        return *version;
    }
    eng::Log::Error("Version Ab is not a number");
    return 1;
}

void ServicesController::SetUpAbTest(std::shared_ptr<ABTestConfig> abConfig, bool isNewInstall) {
    if (!abConfig) {
        eng::Log::Error("AB Test config is null");
        return;
    }
    IAnalyticABTestService* abTest = ABTest();
    if (abTest == nullptr) {
        return;
    }
    const std::string keyName = abConfig->KeyName;
    abTest->SetUpTest(abConfig, isNewInstall, [this, keyName](const std::string& name) {
        eng::Log::Info("AB Test event:" + name);
        const int value = GetAbVersionValue(name);
        eng::Log::WarningF("AbTest event value:{}", value);
        AnalyticParams params;
        params["version"] = name;
        PushEvent(keyName, static_cast<float>(value), &params);
        SetUserProperty("AB_Version", name);
    });
}

}  // namespace KYV
