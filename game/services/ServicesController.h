#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/IServicesHub.h"
#include "game/core/time/IFullAdsCooldown.h"
#include "game/core/time/ITimeService.h"
#include "game/persistence/save/IServicesDataHub.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ads/IAdsService.h"
#include "game/services/ads/IAdvertisementHub.h"
#include "game/services/analytics/AnalyticSaveData.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/EventCountModule.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/RetentionModule.h"
#include "game/services/analytics/RevAdType.h"
#include "game/services/consent/ConsentTypes.h"
#include "game/services/consent/IConsentFormService.h"
#include "game/services/consent/IConsentSettings.h"
#include "game/services/hub/ServiceData.h"
#include "game/services/hub/contracts/IAnalyticABTestService.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"
#include "game/services/hub/contracts/ILeaderBoardService.h"
#include "game/services/hub/contracts/ILoginService.h"
#include "game/services/hub/contracts/IScoreService.h"
#include "game/services/hub/contracts/ISetUpSdkService.h"
#include "game/services/hub/contracts/ITimeServer.h"
#include "game/services/hub/contracts/IUserLocation.h"
#include "game/services/remote_config/IRemoteConfigService.h"
#include "game/services/remote_config/RemoteConfigModule.h"
#include "game/services/support/IReviewService.h"
#include "game/services/support/ISupportServices.h"

namespace KYV {

class ABTestConfig;
class AnalyticsServiceModule;
class AttributionAnalyticModule;

// The services hub: the one owner of every platform service, reached by every subsystem
// through its accessors. It binds in two stages. The first accessor call (the data
// controller's load of the player data, or the hub's own wake-up) binds the local services
// (data stores, JSON, the time-span value) and loads the hub's two records, "ServiceData"
// and "AnalyticEventData". The hub's wake-up then binds the rest, placeholders first, and
// runs the start-up road: analytics SDK, back-ends, remote values, consent, then the
// attribution, social and advertisement set-ups. Start-up events raised before the hub's
// start are queued and replayed at its start, in arrival order, with the hub as sender. It
// raises "Service.COUNT_ONE_SEC" every second of real time, drains its main-thread queue
// every frame and saves its records on pause and quit. Main thread only.
class ServicesController : public KyvBaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp,
                           public IServicesHub,
                           public IServicesDataHub,
                           public IAnalyticsHub,
                           public IAdvertisementHub,
                           public kyv::IFullAdsCooldown,
                           public IConsentSettings,
                           public ISupportServices {
  public:
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";
    static constexpr const char* SERVICE_FIRST_TIME = "ServiceFirstTime";
    static constexpr const char* SERVER_URL_KEY = "ServerUrl";
    static constexpr const char* USER_IDFA = "UserIDFA";
    // The consent form's hashed test device (plain store); when not blank the form is asked
    // for in test mode for the European Economic Area.
    static constexpr const char* CMP_DEVICE_HASHED_ID = "CMP_DEVICE_HASHED_ID";
    static constexpr int MB = 1048576;
    static constexpr int MAX_LOG_SIZE = 9437184;
    // Where the support report goes: the setting, or this environment variable for a host
    // started beside the game. Only https (or plain http to this machine) is used.
    static constexpr const char* kSupportAddressSetting = "supportReportAddress";
    static constexpr const char* kSupportAddressVariable = "MERGEJAR_SUPPORT_ADDRESS";
    // The support team's public key (Base64) that the report's game data is sealed to.
    static constexpr const char* kSupportKeySetting = "supportReportPublicKey";
    static constexpr const char* LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";

    std::shared_ptr<ServicesConfig> config;
    // Called with the name of every event the hub pushes.
    std::function<void(const std::string&)> onPushEvent;
    AdsEnum bannerPos = AdsEnum::BANNER_BOTTOM;
    // Start of the interstitial cooldown in seconds of real time since start-up; -1 while
    // no cooldown has started. Never saved: every launch starts from -1.
    float lastFullAdsTime = -1.0f;
    // Whether the in-game screen is showing; the banner goes on at advertisement start only
    // then. Set by the scene that holds the screen; none counts as not showing.
    std::function<bool()> isIngameScreenActive;

    // Where the data services live. By default a binding over the preference store of the
    // application's data folder, made at the first accessor call.
    void SetDataBinding(std::shared_ptr<IServicesDataHub> binding) { data_ = std::move(binding); }
    // The app version the bookkeeping records (by default the application's).
    void SetApplicationVersion(std::string version) { applicationVersion_ = std::move(version); }
    std::string ApplicationVersion() const;

    // Controller life cycle.
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPaused) override;
    void BehaviourQuitApp() override;

    const ServicesConfig* ServicesConfiguration() const override { return config.get(); }

    // Accessors: each binds the local services first when they are not bound yet.
    IDataService& DataNormal() override;
    IDataService& DataSecure() override;
    IDataService& DataRemote();
    // The remote configuration module (bound at the wake-up), or nullptr before it.
    RemoteConfigModule* RemoteConfig() { return m_RemoteConfig.get(); }
    IJsonService& Json() override;
    ITimeService& Time();
    ITimeServer* TimeServer();
    IAdsService* Ads();
    ILeaderBoardService* LeaderBoard();
    IScoreService* Score();
    ILoginService* Login();
    IUserLocation* Location();
    IAnalyticABTestService* ABTest();
    // The analytics back-ends, in push order.
    const std::vector<std::shared_ptr<IAnalyticEvent>>& Analytics();
    ServiceData& GetServiceData();
    AnalyticSaveData& GetAnalyticSaveData();
    // The queue of work handed to the main thread; drained in every frame update.
    eng::MainThreadDispatcher& MainThread() { return mainThread_; }
    // The HTTP client of the online services; its answers run in the hub's frame update.
    eng::HttpClient& Http();

    // Binds the local services and loads the records, once.
    void Init();
    // Support: writes the two log files, prepares the mail, and offers the report for upload:
    // it is sent to the support address only once the player has confirmed what it holds.
    void SendEmail(const std::string& email, const std::string& content) override;
    void SaveLogToFile();
    void SendMail(const std::string& contentFeedback);
    void PostFeedback(const std::string& email, const std::string& contentFeedback);
    const std::string& TicketId();
    const std::string& LogFilePath() { return m_LogFilePath; }
    const std::string& LogFileNonEncrPath() { return m_LogFileNonEncr; }
    // Whether a confirmed report is being uploaded.
    bool IsSendingFeedback() const { return m_FeedbackUpload.IsPending(); }

    // The platform hand-offs: the review prompt, the privacy page, the app's settings.
    bool RateUs();
    void OpenPrivacyPolicyURL() override;
    void OpenAppSetingIos() {}
    // The text escaped for an address: every byte outside printable ASCII and each of
    // @&;:<>=?/\!#%+$,{}|^[]"'` as "%" and two lower-case hex digits, a space as "%20".
    static std::string MyEscapeURL(const std::string& url);
    // The opener the privacy page goes to (the engine's by default; tests replace it).
    std::function<bool(const std::string&)> openUrl;
    // Replaces the in-app review service before the wake-up (by default the desktop's,
    // which has none to offer).
    void SetReviewService(std::shared_ptr<IReviewService> service) {
        m_ReviewService = std::move(service);
    }
    bool HasReviewInfo() const { return m_ReviewInfo.has_value(); }

    // Writes both records into the secure store, then flushes the plain and the secure store.
    void SaveData() override;
    void WaitForSaves() override;

    bool IsNewInstall() const { return m_IsNewInstall; }
    const std::string& UserIDFA() const { return m_UserIDFA; }
    bool IsHaveIDFA() const { return !m_UserIDFA.empty(); }

    // Raises a start-up event: queued until the hub's start, at once afterwards.
    void RaiseInitEvent(std::string_view name);
    // The central push of one analytics event: flushes the back-ends' caches, adds the
    // common parameters ("count", "Dx", "Dy", "cumulative_revenue", "position" when one is
    // given) and the event's custom ones, hands it to every back-end in order, then fires
    // the ad-count milestones of "show_full_ad" and "show_reward_ad". The caller's
    // dictionary is copied, never changed.
    void PushEvent(const std::string& eventName, const std::string& position, float value,
                   const AnalyticParams* param) override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams* param);
    // A typed event: its name, value and parameters are read now, in that order.
    void PushEvent(const AnalyticEvent& event) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    // Every back-end sends what it holds back, if its service is ready now.
    void PushCachedEvents();
    // The remote switch of the analytics-service back-end: on unless the remote boolean
    // that the configuration's `remoteCustomEventSwitch` names says false.
    void SetPushCustomEventAnalyticsService();
    // The tracking-authorisation report of `eventName`: a form with the app and device
    // facts posted to the report host of the settings (https only), in a routine over the
    // frames; the answer is not read and a failure is not reported.
    void SendATTAnalytic(const std::string& eventName);
    int GetEventCount(const std::string& eventName);
    // The power of ten (10 to 10^9) whose multiples a count is reported on: 10 below 100,
    // 100 from 100 to 999, and so on.
    static int GetMilestone(int number);
    EventCountModule& EventCount();
    RetentionModule& Retention();
    // The analytics-service back-end; none before the wake-up.
    KYV::AnalyticsServiceModule* AnalyticsServiceModule() { return m_AnalyticsService.get(); }
    // Replaces the analytics service before the wake-up (by default the desktop service
    // writing analytics.jsonl in the application's data folder).
    void SetAnalyticsService(std::shared_ptr<IAnalyticsService> service) {
        analyticsService_ = std::move(service);
    }
    IAnalyticsService* AnalyticsService() { return analyticsService_.get(); }

    // Asks the server-time service for the time now; a true answer raises
    // "Service.UPDATE_TIME_SERVER".
    void RequestTimeServer();
    void SetUpAbTest(std::shared_ptr<ABTestConfig> abConfig);
    void SetUpAbTest(std::shared_ptr<ABTestConfig> abConfig, bool isNewInstall);
    // The value an A/B variant name reports: its third "_" part without the first letter
    // ("AB_20220414_v3" gives 3); 1 when that is no number (logged as an error).
    static int GetAbVersionValue(const std::string& variantName);

    // Ad-count milestones: the numbers of each kind from the event table.
    void InitMilestoneAd();
    // Fires the kind's milestones that `count` (ads shown so far) reaches.
    void PushEventMilestoneAd(RevAdType kind, int count);
    float GetRevAllAd();
    void SetRevAllAd(float value);
    void AddListMilestoneAd(RevAdType, const std::vector<int>&) {}
    const std::map<RevAdType, std::vector<int>>& MilestonesAd() const {
        return m_DictListMilestoneAd;
    }

    // Stores the analytics service's pseudonymous id (logged only as a fingerprint).
    void OnAnalyticsPseudoId(const std::string& pseudoId);
    // The consent step is over: the attribution, social and advertisement set-ups run.
    void StartSdkAfterConsent(bool isHaveIDFA);

    // The consent road: the tracking step leads into the consent-form request, whose wait
    // ends once the form is settled (or not to be shown) and then starts the SDKs.
    eng::Task<void> RequestATT();
    void RequestCMP(bool isAcceptATT);
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void LoadForm();
    // Tests once a frame whether the form is settled; gives up after
    // `ServicesConfig::consentFormTimeout` seconds of real time.
    eng::Task<void> IE_WaitConsent();
    // What the player's consent allows; refused until consent is settled.
    const ConsentOutcome& Consent() const { return m_ConsentOutcome; }
    bool IsConsentSettled() const { return m_IsConsentSettled; }
    bool IsWaitingConsent() const { return m_IsWaitingConsent; }
    bool HasStoredConsent() override;
    void WithdrawConsent() override;
    // Replaces the consent-form service before the wake-up.
    void SetConsentFormService(std::shared_ptr<IConsentFormService> service) {
        m_ConsentForm = std::move(service);
    }

    static int GetIntDeviceVerion(const std::string& version);
    template <typename T, typename Action>
    static void DoActionIfNotNull(T* obj, Action&& action) {
        if (obj != nullptr) {
            action();
        }
    }

    // Adds an analytics back-end at the end of the push order.
    void AddAnalyticsBackEnd(std::shared_ptr<IAnalyticEvent> backEnd) {
        Init();
        m_ListAnalytics.push_back(std::move(backEnd));
    }

    // Test hooks: whether each stage ran, and the start-up events waiting for the start.
    bool IsBound() const { return isInit; }
    bool IsServicesSetUp() const { return isInitAllServices; }
    const std::vector<std::string>& QueuedInitEvents() const { return m_InitEvents; }
    // Replaces the analytics SDK set-up before the wake-up (the wake-up starts it).
    void SetAnalyticsSetUp(std::shared_ptr<ISetUpSdkService> setUp) {
        m_SetUpAnalytics = std::move(setUp);
    }
    // Replaces the remote configuration service before the wake-up.
    void SetRemoteConfigService(std::shared_ptr<IRemoteConfigService> service) {
        m_RemoteService = std::move(service);
    }
    // The advertisement service the advertisement step binds, in place of the placeholder
    // (set before the wake-up).
    void SetAdvertisementService(std::shared_ptr<IAdsService> service) {
        adsAfterConsent_ = std::move(service);
    }

    // Advertisement operations. Results of the service run in a later frame update; the
    // hub's own refusals (no-ads, cooldown) answer at once.
    // An interstitial is loaded.
    bool IsCanShowFullAds();
    // The cooldown has passed for `timeCondition` seconds and an interstitial is loaded.
    bool IsCanShowFullAdsWithTime(float timeCondition) override;
    // No-ads or the cooldown refuse (closeCallback at once, false); otherwise an
    // interstitial is asked for (true), loaded or not.
    bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()> canShowCallback,
                             const std::string& position) override;
    void ShowFullAdsWithTime(float timeCondition, const std::string& position,
                             std::function<void()> closeCallback);
    // An interstitial unless no-ads is set: shown -> canShowCallback, failed ->
    // cantShowCallback, then closeCallback in both cases.
    void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                     std::function<void()> cantShowCallback, const std::string& position);
    void ShowFullAds(const std::string& position, std::function<void()> closeCallback);
    // The rewarded flow: earned -> closeCallback, shown without reward or failed ->
    // skipCallback, exactly one of them; none loaded -> the toast "The ads is not ready"
    // and neither.
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback,
                       bool isResetInterCD) override;
    bool IsRewardLoaded();
    bool IsConfigNoAds();
    void SetActiveBanner(AdsEnum bannerType, bool isActive) override;
    void ActiveNoAds(bool isActive) override;
    void ResetTimeShowFullAds() override;
    float GetTimeShowFullAds() const override { return lastFullAdsTime; }
    void SetTimeShowFullAds(float time) override { lastFullAdsTime = time; }
    // Whether the reload routine is running (it starts with "Service.INIT_AD_DONE").
    bool IsReloadingAds() const { return m_ReloadAds.IsRunning(); }

  private:
    void InitBindingInjection();
    void InitAllServices();
    void InitAnalyticsBackEnds();
    void InitAds();
    void BindRemoteConfig();
    IConsentFormService& ConsentForm();
    void SettleConsent(bool isHaveIDFA);
    // Hands the consent outcome to every bound service that takes IConsentReceiver.
    // Returns how many services took it.
    int ApplyConsentToServices();
    void StartTimeServer();
    void RequestReviewInfo();
    void HandleAnalyticsLoaded();
    void OnRemoteConfigLoaded(bool success);
    void HandleInitAdDone();
    eng::Task<void> ReloadAds();
    bool IsAdsCooldownElapsed(float timeCondition) const;
    static float AdsNow();
    static void SafeInvoke(const std::function<void()>& action);
    void OnRewardShown(const AdsEventArgs& args, const std::function<void()>& closeCallback,
                       const std::function<void()>& skipCallback, bool isResetInterCD);
    eng::Task<void> CountOneSecond();
    static void AddToSupportLog(const std::string& message, int type);
    EventParam HubParam() const;

    ServiceData& Record();

    std::shared_ptr<ServiceData> m_ServiceData;
    std::shared_ptr<AnalyticSaveData> m_AnalyticSaveData;
    bool isInit = false;
    bool isInitAllServices = false;
    bool isInitAwake = false;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    std::map<RevAdType, std::vector<int>> m_DictListMilestoneAd;
    std::string m_UserIDFA;
    // Set by the consent form's answers, which need not come on the main thread.
    std::atomic<bool> m_IsCMPDontShow{false};
    bool m_IsWaitingConsent = false;
    bool m_IsConsentSettled = false;
    ConsentOutcome m_ConsentOutcome;
    std::shared_ptr<IConsentFormService> m_ConsentForm;
    eng::CoroutineHandle m_CheckConsentStatus;

    std::shared_ptr<ISetUpSdkService> m_SetUpSocial;
    std::shared_ptr<ISetUpSdkService> m_SetUpAnalytics;
    IDataService* m_DataRemote = nullptr;
    std::unique_ptr<ITimeService> m_Time;
    std::shared_ptr<ITimeServer> m_TimeServer;
    std::shared_ptr<IAdsService> m_Ads;
    std::shared_ptr<IAdsService> adsAfterConsent_;
    eng::CoroutineHandle m_ReloadAds;
    std::shared_ptr<ILeaderBoardService> m_LeaderBoard;
    std::shared_ptr<IScoreService> m_Score;
    std::shared_ptr<IUserLocation> m_Location;
    std::shared_ptr<IAnalyticABTestService> m_ABTest;
    std::vector<std::shared_ptr<IAnalyticEvent>> m_ListAnalytics;
    std::shared_ptr<KYV::AnalyticsServiceModule> m_AnalyticsService;
    std::shared_ptr<AttributionAnalyticModule> m_Attribution;
    std::shared_ptr<IAnalyticsService> analyticsService_;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    std::shared_ptr<ILoginService> m_Login;

    std::shared_ptr<IServicesDataHub> data_;
    std::string applicationVersion_;
    eng::MainThreadDispatcher mainThread_;
    // After the dispatcher: it goes first, and no answer of it runs afterwards.
    std::unique_ptr<eng::HttpClient> http_;
    // After the dispatcher too: the remote service's own HTTP client posts to it.
    std::shared_ptr<IRemoteConfigService> m_RemoteService;
    std::unique_ptr<RemoteConfigModule> m_RemoteConfig;
    int logListener_ = -1;

    // Support.
    std::string m_TicketId;
    std::string m_LogFilePath;
    std::string m_LogFileNonEncr;
    int m_PlayerDataSize = 0;
    int m_ServiceDataSize = 0;
    int m_LogSize = 0;
    bool m_ReportSealed = false;
    eng::HttpRequestHandle m_FeedbackUpload;
    std::shared_ptr<IReviewService> m_ReviewService;
    std::optional<ReviewInfo> m_ReviewInfo;

  protected:
    void OnDestroy() override;
};

}  // namespace KYV
