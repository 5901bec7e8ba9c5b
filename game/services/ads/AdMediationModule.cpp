/*
 * Loads and shows banner, interstitial and rewarded ads through a mediation SDK, optionally asking
 * a pre-bid network first. Init collects the unit ids and starts the SDK; until OnInitialized has
 * run, Load and Show answer with a failure. SDK notices pass through OnMain and settle the load
 * and show callbacks held in the per-format state objects. m_Config holds the ids in use now: with
 * alternative sets, a failed interstitial or rewarded load moves on to the next id and a show goes
 * back to the first. The main reward id then serves as a second, cached rewarded unit.
 */
#include "game/services/ads/AdMediationModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "game/persistence/services/IDataService.h"

namespace KYV {
namespace {

// A created banner starts with the transparent background and turns opaque white when Show
// displays it.
constexpr unsigned kTransparent = 0x00000000u;
constexpr unsigned kOpaqueWhite = 0xFFFFFFFFu;

// Runs before ids are tested for emptiness or compared with the unit ids in notices, so both work
// on the trimmed text.
void TrimIds(AdsPlatformConfig& config) {
    for (std::string* id :
         {&config.appID, &config.bannerID, &config.interstitialID, &config.rewardID}) {
        *id = eng::Trim(*id);
    }
}

void LogIds(const std::string& label, const AdsPlatformConfig& config) {
    eng::Log::WarningF("{} appID:{} bannerID:{} interstitialID:{} rewardID:{}", label, config.appID,
                       config.bannerID, config.interstitialID, config.rewardID);
}

bool IsBanner(AdsEnum kind) {
    return kind == AdsEnum::BANNER_TOP || kind == AdsEnum::BANNER_BOTTOM;
}

std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        // An empty `joined` marks the first id, which works because GetListHackId drops empty ids.
        // "a" and "b" become "a,b".
        joined += (joined.empty() ? "" : ",") + id;
    }
    return joined;
}

}  // namespace

void AdsStateData::DebugLog(const std::string& text) {
    eng::Log::Info(text);
}

// The constructing thread is recorded as the main thread, so the module has to be created there.
// `self_` is a lifetime token: callbacks hold it weakly, and it expires together with the module.
AdMediationModule::AdMediationModule(std::shared_ptr<IMediationSdk> sdk,
                                     std::shared_ptr<IPrebidNetwork> prebid,
                                     eng::MainThreadDispatcher& mainThread, DelayAction delay,
                                     IDataService* preferences, bool isAndroid)
    : sdk_(std::move(sdk)),
      prebid_(std::move(prebid)),
      mainThread_(mainThread),
      delay_(std::move(delay)),
      preferences_(preferences),
      isAndroid_(isAndroid),
      mainThreadId_(std::this_thread::get_id()),
      self_(std::make_shared<AdMediationModule*>(this)) {}

// Returns a reference to the field itself, so callers can assign through it. Both banner kinds
// share the banner id through the default case.
std::string& AdMediationModule::IdOf(AdsPlatformConfig& config, AdsEnum kind) {
    switch (kind) {
        case AdsEnum::INTERSTITIAL:
            return config.interstitialID;
        case AdsEnum::REWARD:
            return config.rewardID;
        default:
            return config.bannerID;
    }
}

// The cast only lets the lookup be shared; the other overload picks a field without changing it,
// and the result is const again.
const std::string& AdMediationModule::IdOf(const AdsPlatformConfig& config, AdsEnum kind) {
    return IdOf(const_cast<AdsPlatformConfig&>(config), kind);
}

// Sets without an id for this kind are left out, so positions count usable ids, not sets.
// Interstitial ids "a", "" and "c" give two entries, and index 1 means "c". The rotation index
// depends on this numbering.
std::vector<std::string> AdMediationModule::GetListHackId(AdsEnum kind) const {
    std::vector<std::string> ids;
    for (const AdsPlatformConfig& set : m_ListHackConfig) {
        if (!IdOf(set, kind).empty()) {
            ids.push_back(IdOf(set, kind));
        }
    }
    return ids;
}

void AdMediationModule::AddAdsUnit(const std::string& unitId) {
    if (unitId.empty() ||
        std::find(m_ListAdsUnit.begin(), m_ListAdsUnit.end(), unitId) != m_ListAdsUnit.end()) {
        return;
    }
    m_ListAdsUnit.push_back(unitId);
}

void AdMediationModule::Answer(const ResultCallback& callback, const AdsEventArgs& args) {
    AdsStateData::SafeInvoke(mainThread_, callback, args);
}

// A notice arriving on the main thread runs at once, inside the SDK call that raised it; one from
// another thread is posted. State that a notice reads must therefore be set before calling the
// SDK.
void AdMediationModule::OnMain(std::function<void()> notice) {
    if (std::this_thread::get_id() == mainThreadId_) {
        notice();
        return;
    }
    // The notice's values are copied into it; the module may be gone when it runs.
    mainThread_.Post(
        [alive = std::weak_ptr<AdMediationModule*>(self_), notice = std::move(notice)] {
            if (alive.lock()) {
                notice();
            }
        });
}

void AdMediationModule::Init(const std::vector<AdsConfigWithName>& listHackConfig,
                             const AdsConfig& adsConfig, const PrebidAdsConfig& prebidConfig,
                             bool isAcceptConsent, bool isAutoReload,
                             std::function<void(bool)> afterInitCallback,
                             PushEventAction pushEvent) {
    // 1. The main ids.
    AdsPlatformConfig main = Platform(adsConfig);
    TrimIds(main);
    // Kept apart from the current reward id. With alternatives it names the extra unit that
    // LoadRewardAds loads alongside and Show falls back to.
    m_CacheRewardId = main.rewardID;
    LogIds("Mediation", main);
    // 2. The alternative sets and their units.
    for (const AdsConfigWithName& entry : listHackConfig) {
        AdsPlatformConfig set = Platform(entry.adsConfig);
        TrimIds(set);
        LogIds("Mediation " + entry.name, set);
        m_ListHackConfig.push_back(set);
        AddAdsUnit(set.bannerID);
        AddAdsUnit(set.interstitialID);
        AddAdsUnit(set.rewardID);
    }
    // 3. The cache unit and the main ids of kinds without alternatives.
    if (IsHaveMediationHack(AdsEnum::REWARD)) {
        // The loop below skips kinds with alternatives, so the main reward unit has to be added
        // here to be among the units given to the SDK.
        AddAdsUnit(m_CacheRewardId);
    }
    for (AdsEnum kind : {AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        if (!IsHaveMediationHack(kind)) {
            AddAdsUnit(IdOf(main, kind));
        }
    }
    // 4.
    pushEventAction = std::move(pushEvent);
    // 5. The pre-bid network.
    m_prebidConfig = isAndroid_ ? prebidConfig.android : prebidConfig.ios;
    TrimIds(m_prebidConfig);
    LogIds("Prebid", m_prebidConfig);
    // The network is started only with an app id. The Request methods test the unit ids and the
    // pointer again, and go straight to the SDK when one is missing.
    if (!m_prebidConfig.appID.empty() && prebid_) {
        prebid_->Initialize(m_prebidConfig.appID);
    }
    // 6. Kinds with alternatives keep the service from mixing in their other units.
    for (AdsEnum kind : {AdsEnum::INTERSTITIAL, AdsEnum::REWARD, AdsEnum::BANNER_BOTTOM}) {
        if (IsHaveMediationHack(kind)) {
            sdk_->SetExtraParameter("disable_b2b_ad_unit_ids", Join(GetListHackId(kind)));
        }
    }
    // 7. Without an SDK key the service is never initialised: every load and show fails.
    if (!main.appID.empty()) {
        sdk_->SetSdkKey(main.appID);
        // Without a preference store the setting counts as 0 and verbose logging is not switched
        // on.
        const int verbose =
            preferences_ != nullptr ? preferences_->GetInt(MEDIATION_VERBOSE_LOGGING, 0) : 0;
        if (verbose != 0) {
            sdk_->SetVerboseLogging(true);
        }
        eng::Log::Warning("Enable ads units: " + nlohmann::json(m_ListAdsUnit).dump());
        std::weak_ptr<AdMediationModule*> alive = self_;
        sdk_->Initialize(m_ListAdsUnit, [this, alive, afterInitCallback] {
            OnMain([this, alive, afterInitCallback] {
                if (alive.lock()) {
                    OnInitialized(afterInitCallback);
                }
            });
        });
    }
    // 8. The current ids: each kind's first alternative, else the main id.
    m_Config = AdsPlatformConfig{};
    m_Config.appID = main.appID;
    for (AdsEnum kind : {AdsEnum::INTERSTITIAL, AdsEnum::REWARD, AdsEnum::BANNER_BOTTOM}) {
        const std::vector<std::string> hack = GetListHackId(kind);
        // IdOf yields a reference, so this writes the field. With main id "m" and alternatives "a"
        // and "b" the kind starts on "a"; without alternatives it stays on "m".
        IdOf(m_Config, kind) = hack.empty() ? IdOf(main, kind) : hack.front();
    }
    m_IsAutoReload = isAutoReload;
    m_IsAcceptConsent = isAcceptConsent;
}

// Opens Load and Show by setting m_IsInit, then subscribes to the notices before calling the
// caller back. A load started inside that callback thus passes the gate and has its result
// delivered.
void AdMediationModule::OnInitialized(std::function<void(bool)> afterInitCallback) {
    m_IsInit = true;
    sdk_->SetHasUserConsent(true);
    // Every notice is handled on the main thread, with its values copied.
    MediationNotices notices;
    notices.onRevenuePaid = [this](const std::string& unit, double revenue,
                                   const std::string& network, const std::string& format,
                                   const std::string& placement) {
        OnMain([=, this] { OnRevenuePaid(unit, revenue, network, format, placement); });
    };
    notices.onInterstitialLoaded = [this](const std::string&) {
        OnMain([this] { OnInterstitialLoaded(); });
    };
    notices.onInterstitialLoadFailed = [this](const std::string&, int code) {
        OnMain([this, code] { OnInterstitialLoadFailed(code); });
    };
    notices.onInterstitialDisplayFailed = [this](const std::string&, int code) {
        OnMain([this, code] { OnInterstitialDisplayFailed(code); });
    };
    notices.onInterstitialHidden = [this](const std::string&) {
        OnMain([this] { OnInterstitialHidden(); });
    };
    notices.onRewardedLoaded = [this](const std::string& unit) {
        OnMain([this, unit] { OnRewardedLoaded(unit); });
    };
    notices.onRewardedLoadFailed = [this](const std::string& unit, int code) {
        OnMain([this, unit, code] { OnRewardedLoadFailed(unit, code); });
    };
    notices.onRewardedDisplayFailed = [this](const std::string& unit, int code) {
        OnMain([this, unit, code] { OnRewardedDisplayFailed(unit, code); });
    };
    notices.onRewardedHidden = [this](const std::string& unit) {
        OnMain([this, unit] { OnRewardedHidden(unit); });
    };
    notices.onRewardReceived = [this](const std::string& unit) {
        OnMain([this, unit] { OnRewardReceived(unit); });
    };
    sdk_->Subscribe(std::move(notices));
    if (afterInitCallback) {
        afterInitCallback(true);
    }
    for (AdsEnum kind : {AdsEnum::INTERSTITIAL, AdsEnum::REWARD, AdsEnum::BANNER_BOTTOM}) {
        for (const std::string& id : GetListHackId(kind)) {
            // The module moves to another alternative itself after a failed load, so the SDK is
            // told not to retry these units on its own.
            sdk_->SetAdUnitExtraParameter(id, "disable_auto_retries", "true");
        }
    }
}

// Moves the kind to its next alternative, wrapping at the end; without alternatives it does
// nothing. With "a", "b" and "c", failures lead from "a" to "b", then "c", then back to "a". A
// single alternative stays selected. Only m_Config changes here, so the new id takes effect at the
// next load.
void AdMediationModule::CheckResetHackIdIndex(AdsEnum kind) {
    const std::vector<std::string> hack = GetListHackId(kind);
    if (hack.empty()) {
        return;
    }
    // The map creates a missing index as 0, which matches the first alternative chosen by Init, so
    // the first failure selects position 1.
    int& index = m_DictHackIdIndex[kind];
    index += 1;
    if (index >= static_cast<int>(hack.size())) {
        index = 0;
    }
    IdOf(m_Config, kind) = hack[static_cast<std::size_t>(index)];
    ShowLogMediationHack(kind, "Current ads id: " + IdOf(m_Config, kind));
}

// Silent for kinds without alternatives, so callers need no check of their own.
void AdMediationModule::ShowLogMediationHack(AdsEnum kind, const std::string& text) const {
    const std::vector<std::string> hack = GetListHackId(kind);
    if (hack.empty()) {
        return;
    }
    eng::Log::Info(fmt::format("[{} {}] {}", Join(hack), static_cast<int>(kind), text));
}

// Loading.

void AdMediationModule::Load(AdsEnum kind, ResultCallback loadCallback) {
    if (!m_IsInit) {
        Answer(loadCallback, AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(kind)) {
        RequestBannerPrebid(kind, std::move(loadCallback));
    } else if (kind == AdsEnum::INTERSTITIAL) {
        RequestInterstitialPrebid(std::move(loadCallback));
    } else if (kind == AdsEnum::REWARD) {
        RequestRewardedVideoPrebid(std::move(loadCallback));
    } else {
        Answer(loadCallback, AdsEventArgs::FAIL);
    }
}

// Has to run before the load of the same unit, since the answer travels as a parameter of that
// unit. An error is handed over too, and the callers go on to load either way.
void AdMediationModule::HandPrebidAnswer(const std::string& unitId, const PrebidAnswer& answer) {
    if (answer.isSuccess) {
        sdk_->SetLocalExtraParameter(unitId, "prebid_ad_response", answer.response);
    } else {
        sdk_->SetLocalExtraParameter(unitId, "prebid_ad_error", answer.error);
    }
}

// Asks the pre-bid network before each banner load, unlike the two video formats, which ask only
// on their first load.
void AdMediationModule::RequestBannerPrebid(AdsEnum kind, ResultCallback loadCallback) {
    if (m_Config.bannerID.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    if (m_prebidConfig.bannerID.empty() || !prebid_) {
        LoadBannerAds(kind, std::move(loadCallback));
        return;
    }
    std::weak_ptr<AdMediationModule*> alive = self_;
    prebid_->RequestBanner(m_prebidConfig.bannerID, 320, 50,
                           [this, alive, kind, loadCallback](const PrebidAnswer& answer) {
                               OnMain([this, alive, kind, loadCallback, answer] {
                                   if (alive.lock()) {
                                       // The unit id is read when the answer arrives, not when it
                                       // was requested, so the answer is attached to the same unit
                                       // that the next line loads.
                                       HandPrebidAnswer(m_Config.bannerID, answer);
                                       LoadBannerAds(kind, loadCallback);
                                   }
                               });
                           });
}

// DONE here means that the banner was created, not that an ad has arrived; no banner load notice
// is awaited. IsLoaded likewise reports banners as loaded once the service is initialised.
void AdMediationModule::LoadBannerAds(AdsEnum kind, ResultCallback loadCallback) {
    if (m_Config.bannerID.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    sdk_->CreateBanner(m_Config.bannerID, kind == AdsEnum::BANNER_TOP
                                              ? BannerPosition::TopCenter
                                              : BannerPosition::BottomCenter);
    sdk_->SetBannerBackgroundColor(m_Config.bannerID, kTransparent);
    Answer(loadCallback, AdsEventArgs::DONE);
}

// Only the first interstitial load goes through the pre-bid network; later ones, retries included,
// go straight to LoadFullAds.
void AdMediationModule::RequestInterstitialPrebid(ResultCallback loadCallback) {
    if (m_Config.interstitialID.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    if (m_prebidConfig.interstitialID.empty() || !isFirstLoadInter || !prebid_) {
        LoadFullAds(std::move(loadCallback));
        return;
    }
    // Cleared before the request, so a second Load made while the answer is pending goes to the
    // SDK instead of starting another request.
    isFirstLoadInter = false;
    std::weak_ptr<AdMediationModule*> alive = self_;
    prebid_->RequestVideo(m_prebidConfig.interstitialID, 320, 480,
                          [this, alive, loadCallback](const PrebidAnswer& answer) {
                              OnMain([this, alive, loadCallback, answer] {
                                  if (alive.lock()) {
                                      HandPrebidAnswer(m_Config.interstitialID, answer);
                                      LoadFullAds(loadCallback);
                                  }
                              });
                          });
}

void AdMediationModule::LoadFullAds(ResultCallback loadCallback) {
    const std::string& id = m_Config.interstitialID;
    if (id.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    // The newest caller is the one answered; an earlier pending one never is.
    m_FullAdsState.onLoad = std::move(loadCallback);
    // While a load is running or an ad is on screen, no second load is started; the callback just
    // waits in the state.
    if (m_FullAdsState.isLoading || m_FullAdsState.isShow) {
        return;
    }
    // An ad that is already ready raises no new load notice, so the caller is answered here. The
    // callback is then dropped so that a later notice can't answer it twice.
    if (sdk_->IsInterstitialReady(id)) {
        Answer(m_FullAdsState.onLoad, AdsEventArgs::DONE);
        m_FullAdsState.onLoad = nullptr;
        return;
    }
    m_FullAdsState.isLoading = true;
    m_FullAdsState.isWaitToShow = false;
    ShowLogMediationHack(AdsEnum::INTERSTITIAL, "Load ads id: " + id);
    sdk_->LoadInterstitial(id);
}

void AdMediationModule::RequestRewardedVideoPrebid(ResultCallback loadCallback) {
    if (m_Config.rewardID.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    if (m_prebidConfig.rewardID.empty() || !isFirstLoadReward || !prebid_) {
        LoadRewardAds(std::move(loadCallback));
        return;
    }
    // As with interstitials, the flag falls before the request goes out, so at most one rewarded
    // request is made to the pre-bid network.
    isFirstLoadReward = false;
    std::weak_ptr<AdMediationModule*> alive = self_;
    prebid_->RequestVideo(m_prebidConfig.rewardID, 320, 480,
                          [this, alive, loadCallback](const PrebidAnswer& answer) {
                              OnMain([this, alive, loadCallback, answer] {
                                  if (alive.lock()) {
                                      HandPrebidAnswer(m_Config.rewardID, answer);
                                      LoadRewardAds(loadCallback);
                                  }
                              });
                          });
}

// Loads the current rewarded unit and, with alternatives, the cached main unit beside it. Each has
// its own state object, so one may be loading while the other is showing. The caller's callback is
// stored only in the state of the current unit.
void AdMediationModule::LoadRewardAds(ResultCallback loadCallback) {
    const std::string& id = m_Config.rewardID;
    if (id.empty()) {
        Answer(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    m_RewardAdsState.onLoad = std::move(loadCallback);
    if (m_RewardAdsState.isLoading || m_RewardAdsState.isShow || sdk_->IsRewardedAdReady(id)) {
        return;
    }
    m_RewardAdsState.isLoading = true;
    // The cached unit is requested only if it is neither ready, loading nor showing, so an ad kept
    // from an earlier round is reused.
    if (IsHaveMediationHack(AdsEnum::REWARD) && !sdk_->IsRewardedAdReady(m_CacheRewardId) &&
        !m_CacheRewardAdsState.isLoading && !m_CacheRewardAdsState.isShow) {
        m_CacheRewardAdsState.isLoading = true;
        sdk_->LoadRewardedAd(m_CacheRewardId);
    }
    ShowLogMediationHack(AdsEnum::REWARD, "Load ads id: " + id);
    sdk_->LoadRewardedAd(id);
}

// For interstitial and rewarded ads, readiness alone isn't enough: the network must be reachable
// as well. A rewarded ad counts when either the current or the cached unit is ready.
bool AdMediationModule::IsLoaded(AdsEnum kind) {
    if (!m_IsInit) {
        return false;
    }
    if (IsBanner(kind)) {
        return true;
    }
    if (kind == AdsEnum::INTERSTITIAL) {
        return sdk_->IsInterstitialReady(m_Config.interstitialID) && sdk_->IsNetworkReachable();
    }
    if (kind == AdsEnum::REWARD) {
        return (sdk_->IsRewardedAdReady(m_Config.rewardID) ||
                sdk_->IsRewardedAdReady(m_CacheRewardId)) &&
               sdk_->IsNetworkReachable();
    }
    return false;
}

// Showing.

void AdMediationModule::Show(AdsEnum kind, ResultCallback showCallback) {
    if (!m_IsInit) {
        Answer(showCallback, AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(kind)) {
        sdk_->ShowBanner(m_Config.bannerID);
        sdk_->SetBannerBackgroundColor(m_Config.bannerID, kOpaqueWhite);
        Answer(showCallback, AdsEventArgs::DONE);
        return;
    }
    if (kind == AdsEnum::INTERSTITIAL) {
        if (!IsLoaded(AdsEnum::INTERSTITIAL)) {
            Answer(showCallback, AdsEventArgs::FAIL);
            return;
        }
        // Callback and flags are set before the SDK call because OnMain may run a notice inside
        // it; set afterwards, they could overwrite what that notice has just settled.
        m_FullAdsState.onShow = std::move(showCallback);
        m_FullAdsState.isShow = true;
        m_FullAdsState.isWaitToShow = true;
        // Copied because m_Config may be switched back to the first alternative below, while the
        // log still needs the id that was shown.
        const std::string shown = m_Config.interstitialID;
        sdk_->ShowInterstitial(shown);
        const std::vector<std::string> hack = GetListHackId(AdsEnum::INTERSTITIAL);
        if (!hack.empty()) {
            ShowLogMediationHack(AdsEnum::INTERSTITIAL, "Show ads id: " + shown);
            // A show ends the rotation: if "c" was shown out of "a", "b" and "c", the next load
            // asks for "a" again. Index and id must change together, or the next failure would
            // step from the wrong place.
            m_DictHackIdIndex[AdsEnum::INTERSTITIAL] = 0;
            m_Config.interstitialID = hack.front();
        }
        return;
    }
    if (kind != AdsEnum::REWARD) {
        Answer(showCallback, AdsEventArgs::FAIL);
        return;
    }
    if (sdk_->IsRewardedAdReady(m_Config.rewardID)) {
        m_RewardAdsState.onShow = std::move(showCallback);
        // One counter numbers the shows of both rewarded states. OnRewardedHidden uses the number
        // to tell whether its delayed check still concerns the same show.
        m_RewardAdsState.showSerial = ++rewardShowSerial_;
        m_RewardAdsState.isShow = true;
        const std::string shown = m_Config.rewardID;
        sdk_->ShowRewardedAd(shown);
        const std::vector<std::string> hack = GetListHackId(AdsEnum::REWARD);
        if (!hack.empty()) {
            ShowLogMediationHack(AdsEnum::REWARD, "Show ads id: " + shown);
            m_DictHackIdIndex[AdsEnum::REWARD] = 0;
            m_Config.rewardID = hack.front();
        }
    } else if (sdk_->IsRewardedAdReady(m_CacheRewardId)) {
        // The cached unit steps in when the current one isn't ready. It records its own callback
        // and serial, and leaves the rotation of the alternatives untouched.
        m_CacheRewardAdsState.onShow = std::move(showCallback);
        m_CacheRewardAdsState.showSerial = ++rewardShowSerial_;
        m_CacheRewardAdsState.isShow = true;
        sdk_->ShowRewardedAd(m_CacheRewardId);
    } else {
        Answer(showCallback, AdsEventArgs::FAIL_NOT_LOADED);
    }
}

void AdMediationModule::Hide(AdsEnum kind) {
    if (m_IsInit && IsBanner(kind)) {
        sdk_->HideBanner(m_Config.bannerID);
    }
}

// Answers the id in use now, so for kinds with alternatives the result can change after a failed
// load or a show.
std::string AdMediationModule::GetInfo(AdsEnum kind) {
    if (IsBanner(kind)) {
        return m_Config.bannerID;
    }
    if (kind == AdsEnum::INTERSTITIAL) {
        return m_Config.interstitialID;
    }
    if (kind == AdsEnum::REWARD) {
        return m_Config.rewardID;
    }
    return MediationAds;
}

float AdMediationModule::GetBannerHeight() {
    const float height = sdk_->AdaptiveBannerHeight();
    const float density = sdk_->ScreenDensity();
    eng::Log::WarningF("Banner height: {} density: {}", height, density);
    // A height of 50 at density 2.5 gives 125.
    return height * density;
}

// Interstitial notices.

void AdMediationModule::OnInterstitialLoaded() {
    // Cleared before answering, so a caller that loads again from its callback isn't held back by
    // the finished load.
    m_FullAdsState.isLoading = false;
    Answer(m_FullAdsState.onLoad, AdsEventArgs::DONE);
    m_FullAdsState.onLoad = nullptr;
}

// Answers the waiting caller, then prepares the next attempt. The flags must be down before the
// reload, or LoadFullAds would return without loading. The id is rotated first so that the retry
// asks for the next alternative: after "a" fails, the reload requests "b".
void AdMediationModule::OnInterstitialLoadFailed(int errorCode) {
    eng::Log::InfoF("Interstitial failed to load: {}", errorCode);
    m_FullAdsState.isShow = false;
    m_FullAdsState.isLoading = false;
    Answer(m_FullAdsState.onLoad, AdsEventArgs::FAIL);
    m_FullAdsState.onLoad = nullptr;
    if (IsHaveMediationHack(AdsEnum::INTERSTITIAL)) {
        CheckResetHackIdIndex(AdsEnum::INTERSTITIAL);
    }
    // A few immediate retries per process; the hub's routine keeps trying after that.
    if (m_LoadFullAdCount < kMaxFullAdReloads) {
        m_LoadFullAdCount += 1;
        eng::Log::Info("Reload full ad after failed to load:" + std::to_string(m_LoadFullAdCount));
        // The original caller has already heard FAIL, so the retry carries no callback.
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

// Clears both flags before the reload, since LoadFullAds starts nothing while either is set. The
// caller hears FAIL even though the ad had loaded.
void AdMediationModule::OnInterstitialDisplayFailed(int errorCode) {
    eng::Log::InfoF("Interstitial failed to display: {}", errorCode);
    Answer(m_FullAdsState.onShow, AdsEventArgs::FAIL);
    m_FullAdsState.onShow = nullptr;
    m_FullAdsState.isShow = false;
    m_FullAdsState.isLoading = false;
    if (m_IsAutoReload) {
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

// Closing the ad is what completes an interstitial show with DONE. With alternatives, Show has
// already gone back to the first id, so the automatic reload asks for that one.
void AdMediationModule::OnInterstitialHidden() {
    m_FullAdsState.isShow = false;
    Answer(m_FullAdsState.onShow, AdsEventArgs::DONE);
    m_FullAdsState.onShow = nullptr;
    if (m_IsAutoReload) {
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

// Rewarded notices.

AdsStateData& AdMediationModule::RewardStateOf(const std::string& unitId) {
    // Without alternatives the main reward id is also the current one, so the id alone can't tell
    // the two states apart; its notices then belong to m_RewardAdsState.
    if (IsHaveMediationHack(AdsEnum::REWARD) && unitId == m_CacheRewardId) {
        return m_CacheRewardAdsState;
    }
    return m_RewardAdsState;
}

void AdMediationModule::OnRewardedLoaded(const std::string& unitId) {
    AdsStateData& state = RewardStateOf(unitId);
    state.isLoading = false;
    Answer(state.onLoad, AdsEventArgs::DONE);
    state.onLoad = nullptr;
}

// Only a failure of the current unit rotates the alternatives; a failed cached unit says nothing
// about them. No reload is started here, so the new id is used when Load is next called.
void AdMediationModule::OnRewardedLoadFailed(const std::string& unitId, int errorCode) {
    eng::Log::InfoF("Rewarded ad failed to load: {}", errorCode);
    AdsStateData& state = RewardStateOf(unitId);
    state.isLoading = false;
    state.isShow = false;
    Answer(state.onLoad, AdsEventArgs::FAIL);
    state.onLoad = nullptr;
    if (&state == &m_RewardAdsState && IsHaveMediationHack(AdsEnum::REWARD)) {
        CheckResetHackIdIndex(AdsEnum::REWARD);
    }
}

// Settles only the state that owns the unit, so a failed cached ad leaves the callback and flags
// of the current one alone.
void AdMediationModule::OnRewardedDisplayFailed(const std::string& unitId, int errorCode) {
    eng::Log::InfoF("Rewarded ad failed to display: {}", errorCode);
    AdsStateData& state = RewardStateOf(unitId);
    state.isLoading = false;
    state.isShow = false;
    Answer(state.onShow, AdsEventArgs::FAIL);
    state.onShow = nullptr;
}

// Clearing the callback tells OnRewardedHidden that this show has been answered. `isShow` stays
// set, because the ad is still open until the hidden notice arrives.
void AdMediationModule::OnRewardReceived(const std::string& unitId) {
    AdsStateData& state = RewardStateOf(unitId);
    Answer(state.onShow, AdsEventArgs::DONE_NO_SKIP);
    state.onShow = nullptr;
}

// Handles both orders of the closing and reward notices. If the reward came first, the callback is
// gone and nothing more is sent. Otherwise a delayed check decides, and a reward arriving in the
// meantime still earns DONE_NO_SKIP.
void AdMediationModule::OnRewardedHidden(const std::string& unitId) {
    AdsStateData& state = RewardStateOf(unitId);
    state.isShow = false;
    if (!state.onShow) {
        return;  // the reward came first and was answered
    }
    // Closed before the reward notice: it may still come. Once the grace has passed and
    // neither it nor a newer show has taken the callback, the caller hears "skipped".
    const std::uint64_t serial = state.showSerial;
    // Points at a member of the module, so the check below must test the lifetime token before it
    // touches the pointer.
    AdsStateData* pending = &state;
    auto settle = [this, alive = std::weak_ptr<AdMediationModule*>(self_), pending, serial] {
        // The serial protects a newer show. If show 4 closes without a reward and show 5 starts
        // within the grace period, the check compares 5 with 4 and leaves the new callback alone.
        if (!alive.lock() || !pending->onShow || pending->showSerial != serial) {
            return;
        }
        Answer(pending->onShow, AdsEventArgs::DONE_SKIP);
        pending->onShow = nullptr;
    };
    if (delay_) {
        delay_(kRewardGraceSeconds, std::move(settle));
    } else {
        // Without a delay action the check gets no timed grace, only the trip through the
        // dispatcher.
        mainThread_.Post(std::move(settle));
    }
}

// Revenue.

void AdMediationModule::OnRevenuePaid(const std::string& unitId, double revenue,
                                      const std::string& network, const std::string& format,
                                      const std::string& placement) {
    const std::string country = sdk_->CountryCode();
    eng::Log::WarningF("Ad revenue unit:{} revenue:{} country:{} network:{} placement:{}", unitId,
                       revenue, country, network, placement);
    // With alternatives, the unit is compared with every set and not just the current id, because
    // Show has already put m_Config back to the first one. Revenue for a shown "b" would otherwise
    // miss while "a" is current.
    const auto anyOf = [this, &unitId](AdsEnum kind) {
        const std::vector<std::string> hack = GetListHackId(kind);
        if (hack.empty()) {
            return unitId == IdOf(m_Config, kind);
        }
        return std::any_of(m_ListHackConfig.begin(), m_ListHackConfig.end(),
                           [&](const AdsPlatformConfig& set) { return IdOf(set, kind) == unitId; });
    };
    const bool isInter = anyOf(AdsEnum::INTERSTITIAL);
    // The main reward id is in no alternative set of its own accord, so it is compared separately
    // to catch revenue from the cached unit.
    const bool isReward = unitId == m_CacheRewardId || anyOf(AdsEnum::REWARD);
    std::string eventName = "rev";
    if (unitId == m_Config.bannerID) {
        eventName = "rev_banner_ad";
    } else if (isInter) {
        eventName = "rev_full_ad";
    } else if (isReward) {
        eventName = "rev_reward_ad";
    }
    // A unit that matches nothing is reported as a banner kind, while its event name stays the
    // plain "rev".
    const AdsEnum kind = isInter    ? AdsEnum::INTERSTITIAL
                         : isReward ? AdsEnum::REWARD
                                    : AdsEnum::BANNER_BOTTOM;
    // The actions receive a float; the event parameters and the attribution report keep the full
    // double.
    const float value = static_cast<float>(revenue);
    if (onAdRevenueAction) {
        onAdRevenueAction(kind, value);
    }
    // One payment yields three events: an interstitial sends "rev_full_ad", "rev_all_ad" and
    // "ad_impression", all with the same value. Adding them together would count the payment three
    // times.
    if (pushEventAction) {
        AnalyticParams own;
        own["revenue"] = revenue;
        own["ad_unit_id"] = unitId;
        own["network_name"] = network;
        pushEventAction(eventName, value, own);
        AnalyticParams all;
        all["ad_type"] = eventName;
        all["network_name"] = network;
        pushEventAction("rev_all_ad", value, all);
        AnalyticParams impression;
        impression["ad_platform"] = std::string(MediationPlatformName);
        impression["ad_source"] = network;
        impression["ad_unit_name"] = unitId;
        impression["ad_format"] = format;
        impression["value"] = revenue;
        impression["currency"] = std::string("USD");
        pushEventAction("ad_impression", value, impression);
    }
    // Built even without a handler, because the log line below prints its fields.
    AdRevenueReport report{MediationRevenueSource, revenue, "USD", network, unitId, placement};
    eng::Log::WarningF(
        "Attribution ad revenue source:{} revenue:{} network:{} unit:{} placement:{}",
        report.source, report.revenue, report.network, report.unitId, report.placement);
    if (onAttributionRevenue) {
        onAttributionRevenue(report);
    }
}

}  // namespace KYV
