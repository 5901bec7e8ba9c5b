/*
 * Acts as the hub through which the game reaches its stores, saved records, optional services and
 * analytics back-ends. Accessors to that state call Init first, so the first use builds it in a
 * fixed order and later calls only return it. An event pushed here gets counters, retention days
 * and custom values added and goes to the registered back-ends. A shown ad may set off further
 * milestone events, which take the same path.
 */
#include "game/services/ServicesController.h"

#include <charconv>

#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/net/FormEncoding.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataDirectory.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/core/time/KyvTimeModule.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/services/analytics/BaseAnalyticModule.h"
#include "game/services/analytics/TrackingAuthorisationReport.h"
#include "game/services/hub/ServiceVersionBook.h"

namespace KYV {

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
}

bool ServicesController::IsActive() {
    return gameObject().activeSelf();
}

void ServicesController::Init() {
    if (!isInit) {
        InitBindingInjection();
    }
}

// Runs once, at the first use. config has to be set before that, because the event table and the
// milestones are taken from it here and not looked up again.
void ServicesController::InitBindingInjection() {
    // Set first: an accessor called from inside the binding does not start it again.
    isInit = true;
    if (!data_) {
        // The data services over the preference store of the application's data folder.
        data_ = std::make_shared<DataServiceBinding>(
            eng::PreferenceStorePath(eng::ApplicationInfo::dataDirectory()));
    }
    m_Time = std::make_unique<TimeModule>();

    m_ServiceData = std::make_shared<ServiceData>(
        data_->DataSecure().GetObject<ServiceData>(SERVICE_DATA_KEY, ServiceData{}));
    const AttributionEventConfig* table = config ? config->attributionEventConfig.get() : nullptr;
    // The callback goes through PushEvent, which uses m_EventCount and m_Retention. Both are made
    // further down, so it may be called only after those lines.
    m_ServiceData->Init(table,
                        [this](const std::string& name, float value, const AnalyticParams* param) {
                            PushEvent(name, value, param);
                        });
    ServiceVersionBook::Apply(*m_ServiceData, ApplicationVersion(), eng::Clock::NowTicks());

    m_AnalyticSaveData =
        std::make_shared<AnalyticSaveData>(data_->DataSecure().GetObject<AnalyticSaveData>(
            BaseAnalyticModule::ANALYTIC_DATA_KEY, AnalyticSaveData{}));
    InitMilestoneAd();
    m_EventCount = std::make_unique<EventCountModule>(data_->DataNormal());
    m_Retention = std::make_unique<RetentionModule>(data_->DataNormal(), [this] {
        // The server time's last answer in local time, else the device's.
        return m_TimeServer ? m_TimeServer->GetTimeNowToLocal() : eng::Clock::NowTicks();
    });
    // Put in the pool last, so whoever finds the records there gets them loaded and set up. They
    // are the same objects that the accessors return.
    kyv::Pool::Set<ServiceData>(m_ServiceData);
    kyv::Pool::Set<AnalyticSaveData>(m_AnalyticSaveData);
}

ServiceData& ServicesController::Record() {
    Init();
    return *m_ServiceData;
}

IDataService& ServicesController::DataNormal() {
    Init();
    return data_->DataNormal();
}

IDataService& ServicesController::DataSecure() {
    Init();
    return data_->DataSecure();
}

// RemoteAbTestController reads and writes its variant record through this, so before a remote
// store is bound that record lives in the plain store.
IDataService& ServicesController::DataRemote() {
    Init();
    // Until the remote values are bound the plain store answers.
    return m_DataRemote != nullptr ? *m_DataRemote : data_->DataNormal();
}

IJsonService& ServicesController::Json() {
    Init();
    return data_->Json();
}

ITimeService& ServicesController::Time() {
    Init();
    return *m_Time;
}

// The optional services, here and below, are null while none is bound, so callers have to test the
// pointer.
ITimeServer* ServicesController::TimeServer() {
    Init();
    return m_TimeServer.get();
}

IAdsService* ServicesController::Ads() {
    Init();
    return m_Ads.get();
}

ILeaderBoardService* ServicesController::LeaderBoard() {
    Init();
    return m_LeaderBoard.get();
}

IScoreService* ServicesController::Score() {
    Init();
    return m_Score.get();
}

ILoginService* ServicesController::Login() {
    Init();
    return m_Login.get();
}

IUserLocation* ServicesController::Location() {
    Init();
    return m_Location.get();
}

std::string ServicesController::ApplicationVersion() const {
    return applicationVersion_.empty() ? eng::ApplicationInfo::version() : applicationVersion_;
}

IAnalyticABTestService* ServicesController::ABTest() {
    Init();
    return m_ABTest.get();
}

const std::vector<std::shared_ptr<IAnalyticEvent>>& ServicesController::Analytics() {
    Init();
    return m_ListAnalytics;
}

ServiceData& ServicesController::GetServiceData() {
    return Record();
}

AnalyticSaveData& ServicesController::GetAnalyticSaveData() {
    Init();
    return *m_AnalyticSaveData;
}

void ServicesController::SaveData() {
    Init();
    IDataService& secure = data_->DataSecure();
    // Copies of this moment; their JSON is made off the frame with the stored entries.
    secure.SetObjectLater(SERVICE_DATA_KEY, *m_ServiceData);
    secure.SetObjectLater(BaseAnalyticModule::ANALYTIC_DATA_KEY, *m_AnalyticSaveData);
    // The plain store, then the secure store.
    data_->SaveData();
}

// Does not call Init: when the data services were never opened there is nothing to wait for, and
// waiting should not open them.
void ServicesController::WaitForSaves() {
    if (data_) {
        data_->WaitForSaves();
    }
}

void ServicesController::PushEvent(const std::string& eventName, float value,
                                   const AnalyticParams* param) {
    PushEvent(eventName, std::string(), value, param);
}

void ServicesController::PushEvent(const AnalyticEvent& event) {
    const std::string name = event.Name();
    const float value = event.GetValue();
    const AnalyticParams params = event.GetParams();
    PushEvent(name, std::string(), value, &params);
}

// The other overloads end here. Cached events go out first, ahead of this one. Later writes
// replace earlier ones of the same key: the caller's values come first, then the counters, then
// the position, and last the custom values, which can replace any of them.
void ServicesController::PushEvent(const std::string& eventName, const std::string& position,
                                   float value, const AnalyticParams* param) {
    Init();
    PushCachedEvents();
    AnalyticParams params = param != nullptr ? *param : AnalyticParams{};
    params["count"] = m_EventCount->IncreaseCount(eventName);
    params["Dx"] = m_Retention->m_CountDate;
    params["Dy"] = m_Retention->m_CountDay;
    params["cumulative_revenue"] = m_ServiceData->revTotalAd;
    if (!position.empty()) {
        params["position"] = position;
    }
    if (m_ServiceData->dictCustomParams) {
        const auto custom = m_ServiceData->dictCustomParams->find(eventName);
        if (custom != m_ServiceData->dictCustomParams->end() && custom->second) {
            for (auto& [key, extra] : custom->second()) {
                params[key] = std::move(extra);
            }
        }
    }
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        backEnd->PushEvent(eventName, value, &params);
    }
    const bool isFullAd = eventName == EventCountModule::SHOW_FULL_AD;
    if (isFullAd || eventName == EventCountModule::SHOW_REWARD_AD) {
        // IncreaseCount ran above, so the counts include this ad. With three full ads and two
        // reward ads, a full ad reports INTER with 3 and INTER_N_REWARD with 5.
        const int fullAds = m_EventCount->GetCount(EventCountModule::SHOW_FULL_AD);
        const int rewardAds = m_EventCount->GetCount(EventCountModule::SHOW_REWARD_AD);
        PushEventMilestoneAd(isFullAd ? RevAdType::INTER : RevAdType::REWARD,
                             isFullAd ? fullAds : rewardAds);
        PushEventMilestoneAd(RevAdType::INTER_N_REWARD, fullAds + rewardAds);
    }
    // The nested milestone pushes have already called this, so a listener hears of them before the
    // ad event that caused them.
    if (onPushEvent) {
        onPushEvent(eventName);
    }
}

void ServicesController::SetUserProperty(const std::string& name, const std::string& property) {
    Init();
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        backEnd->SetUserProperty(name, property);
    }
}

void ServicesController::PushCachedEvents() {
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        backEnd->PushCachedEvents();
    }
}

void ServicesController::SendATTAnalytic(const std::string& eventName) {
    const std::optional<std::string> address =
        TrackingAuthorisationReport::Address(kyv::Settings::GetStringOrEnvironment(
            TrackingAuthorisationReport::kHostSetting, TrackingAuthorisationReport::kHostVariable));
    if (!address) {
        eng::Log::Info("Tracking report not sent: no https report host is set");
        return;
    }
    TrackingReportFacts facts;
    facts.bundleId = eng::ApplicationInfo::identifier();
    facts.deviceModel = eng::ApplicationInfo::deviceModel();
    facts.deviceVersion = eng::ApplicationInfo::operatingSystem();
    facts.appVersion = ApplicationVersion();
    // The request runs as a coroutine, so the method returns without waiting for an answer, and
    // nothing here reads the result.
    StartCoroutine(TrackingAuthorisationReport::Send(
        Http(), *address,
        eng::UrlEncodedForm(TrackingAuthorisationReport::Fields(eventName, facts))));
}

// Finds the largest power of ten that is not above number, but at least 10: 57 gives 10, 100 gives
// 100 and 1234 gives 1000. Zero and negative numbers give 10 too. The upper limit keeps value
// inside a 32-bit int.
int ServicesController::GetMilestone(int number) {
    int value = 10;
    while (number / value > 9 && value < 1'000'000'000) {
        value *= 10;
    }
    return value;
}

int ServicesController::GetEventCount(const std::string& eventName) {
    return EventCount().GetCount(eventName);
}

EventCountModule& ServicesController::EventCount() {
    Init();
    return *m_EventCount;
}

RetentionModule& ServicesController::Retention() {
    Init();
    return *m_Retention;
}

void ServicesController::InitMilestoneAd() {
    if (config && config->attributionEventConfig) {
        m_DictListMilestoneAd = config->attributionEventConfig->GetListMilestone();
    }
}

// Called from PushEvent, and calls it in turn for each milestone reached. With milestones 5 and
// -1, the tenth ad sends both events. A kind without an entry, or no table at all, sends nothing.
void ServicesController::PushEventMilestoneAd(RevAdType kind, int count) {
    if (count <= 0) {
        return;
    }
    const auto list = m_DictListMilestoneAd.find(kind);
    if (list == m_DictListMilestoneAd.end()) {
        return;
    }
    ServiceData& record = Record();
    for (const int milestone : list->second) {
        // -1 fires on every ad; 0 never; N (of either sign) on every multiple of N.
        const bool fires = milestone == -1 || (milestone != 0 && count % milestone == 0);
        if (!fires) {
            continue;
        }
        const std::string name = ServiceData::GetPrefixEvent(kind) + std::to_string(milestone);
        // Has to be read before SetValueToSumRevAd, at the end of the loop, updates the record for
        // this kind and milestone. With revenue 1.5 and valueToSum 0.5 the logged lastRev is 1.
        const float valueToSum = record.GetValueToSumRevAd(kind, milestone);
        eng::Log::WarningF("{0} valueToSum:{1}", name, valueToSum);
        eng::Log::WarningF("{0} lastRev:{1}", name, record.GetRevAd(kind) - valueToSum);
        PushEvent(name, valueToSum, nullptr);
        record.SetValueToSumRevAd(kind, milestone);
    }
}

float ServicesController::GetRevAllAd() {
    return Record().revTotalAd;
}

void ServicesController::SetRevAllAd(float value) {
    Record().revTotalAd = value;
}

// Turns major and minor into one comparable number: 14.5.1 gives 14 * 1000 + 5 = 14005, and 14
// gives 14000. Parts after the second dot are dropped. The order holds while the minor part is
// below 1000.
int ServicesController::GetIntDeviceVerion(const std::string& version) {
    const auto part = [&version](std::size_t from, std::size_t to) {
        int number = 0;
        // from_chars stops at the first character that does not fit the number and leaves number
        // at 0 when nothing fits, so empty text gives 0 and 14b gives 14.
        std::from_chars(version.data() + from, version.data() + to, number);
        return number;
    };
    const std::size_t dot = version.find('.');
    if (dot == std::string::npos) {
        return part(0, version.size()) * 1000;
    }
    const std::size_t next = version.find('.', dot + 1);
    return part(0, dot) * 1000 + part(dot + 1, next == std::string::npos ? version.size() : next);
}

}  // namespace KYV
