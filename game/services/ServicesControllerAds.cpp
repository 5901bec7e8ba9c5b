// The services hub's advertisement operations: the interstitial cooldown and show, the
// rewarded flow with each of its outcomes, the banner with its events, the no-ads switch,
// the advertisement start and the routine that keeps interstitials and rewarded ads loaded.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"
#include "game/ui/legacy/Toasts.h"

namespace KYV {
namespace {

using kyv::EventList;

constexpr const char* kShowFullAd = "show_full_ad";
constexpr const char* kShowRewardAd = "show_reward_ad";
// Only the first interstitials are announced to the game, and only the first rewarded
// counts earn a "reward_" event.
constexpr int kAnnouncedAdCount = 99;
constexpr double kReloadSeconds = 3.0;

// The toast group registers itself when the controller host locates the groups at boot;
// one built later, with the interface, is found in the scene and registered then.
void ShowAdsNotReady(eng::Scene& scene) {
    ToastGroup* toasts = kyv::Pool::Get<ToastGroup>();
    if (toasts == nullptr) {
        toasts = scene.FindObjectOfType<ToastGroup>(true);
        if (toasts != nullptr) {
            kyv::Pool::Set<ToastGroup>(toasts);
        }
    }
    ToastNotify* notify = toasts != nullptr ? toasts->Notify() : nullptr;
    if (notify == nullptr) {
        eng::Log::Warning("The ads is not ready (no toast to show it)");
        return;
    }
    notify->ShowAdsNotReady();
}

// Wraps a service answer so that it reaches the hub once at most: a service that answered
// one request twice would otherwise grant twice.
IAdsService::ResultCallback Once(IAdsService::ResultCallback handler) {
    auto answered = std::make_shared<bool>(false);
    return [answered, handler = std::move(handler)](const AdsEventArgs& args) {
        if (*answered) {
            eng::Log::Warning("Ads: a second answer to one request is ignored");
            return;
        }
        *answered = true;
        handler(args);
    };
}

}  // namespace

float ServicesController::AdsNow() {
    return static_cast<float>(eng::Time::realtimeSinceStartup());
}

void ServicesController::SafeInvoke(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

bool ServicesController::IsAdsCooldownElapsed(float timeCondition) const {
    return lastFullAdsTime < 0.0f || AdsNow() - lastFullAdsTime >= timeCondition;
}

bool ServicesController::IsCanShowFullAds() {
    IAdsService* ads = Ads();
    return ads != nullptr && ads->IsLoaded(AdsEnum::INTERSTITIAL);
}

bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
    return IsAdsCooldownElapsed(timeCondition) && IsCanShowFullAds();
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition,
                                             std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback,
                                             const std::string& position) {
    if ((config && config->IsNoAds) || Record().isNoAds) {
        SafeInvoke(closeCallback);
        return false;
    }
    if (!IsAdsCooldownElapsed(timeCondition)) {
        SafeInvoke(closeCallback);
        return false;
    }
    // Whether one is loaded is not asked here: a show without one ends as a failure.
    ShowFullAds(std::move(closeCallback), std::move(canShowCallback), nullptr, position);
    return true;
}

void ServicesController::ShowFullAdsWithTime(float timeCondition, const std::string& position,
                                             std::function<void()> closeCallback) {
    ShowFullAdsWithTime(timeCondition, std::move(closeCallback), nullptr, position);
}

void ServicesController::ShowFullAds(const std::string& position,
                                     std::function<void()> closeCallback) {
    ShowFullAds(std::move(closeCallback), nullptr, nullptr, position);
}

void ServicesController::ShowFullAds(std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback,
                                     const std::string& position) {
    if ((config && config->IsNoAds) || Record().isNoAds) {
        eng::Log::Info("show full ads");
        SafeInvoke(closeCallback);
        return;
    }
    auto handler = [this, closeCallback = std::move(closeCallback),
                    canShowCallback = std::move(canShowCallback),
                    cantShowCallback = std::move(cantShowCallback),
                    position](const AdsEventArgs& args) {
        if (args.isSuccess) {
            PushEvent(kShowFullAd, position, 1.0f, nullptr);
            lastFullAdsTime = AdsNow();
            const int count = GetEventCount(kShowFullAd);
            if (count >= 1 && count <= kAnnouncedAdCount) {
                EventController::RaiseEvent(
                    EventList::Service::PUSH_SHOW_INTER,
                    EventParam(std::any{}, std::any(static_cast<std::int64_t>(count))));
            }
            SafeInvoke(canShowCallback);
        } else {
            SafeInvoke(cantShowCallback);
        }
        SafeInvoke(closeCallback);
    };
    IAdsService* ads = Ads();
    if (ads == nullptr) {
        // Before the services are bound nothing can be shown: the failure branch.
        handler(AdsEventArgs::FAIL);
        return;
    }
    ads->Show(AdsEnum::INTERSTITIAL, Once(std::move(handler)));
}

bool ServicesController::IsRewardLoaded() {
    IAdsService* ads = Ads();
    return ads != nullptr && ads->IsLoaded(AdsEnum::REWARD);
}

bool ServicesController::IsConfigNoAds() {
    const bool isNoAds = config && config->IsNoAds;
    eng::Log::Info("config:" + (config ? config->assetName() + " (" + config->TypeName() + ")"
                                       : std::string("none")));
    return isNoAds;
}

void ServicesController::ShowRewardAds(std::function<void()> closeCallback,
                                       std::function<void()> skipCallback, bool isResetInterCD) {
    // A build without advertisements, or rewarded advertisements switched off for the
    // player: granted at once, without an advertisement and without analytics.
    if ((config && config->IsNoAds) || Record().isNoAdsReward) {
        SafeInvoke(closeCallback);
        return;
    }
    if (!IsRewardLoaded()) {
        // The caller gets no answer at all.
        ShowAdsNotReady(gameObject().scene());
        return;
    }
    eng::Log::Info("Show reward ads");
    IAdsService* ads = Ads();
    if (ads->IsLoaded(AdsEnum::REWARD)) {
        ads->Show(AdsEnum::REWARD, Once([this, closeCallback = std::move(closeCallback),
                                         skipCallback = std::move(skipCallback),
                                         isResetInterCD](const AdsEventArgs& args) {
                      OnRewardShown(args, closeCallback, skipCallback, isResetInterCD);
                  }));
        return;
    }
    if (Record().isInterFallbackForReward) {
        // A shown interstitial grants the reward, a failed one skips.
        ShowFullAds(nullptr, std::move(closeCallback), std::move(skipCallback), "");
        return;
    }
    SafeInvoke(skipCallback);
}

void ServicesController::OnRewardShown(const AdsEventArgs& args,
                                       const std::function<void()>& closeCallback,
                                       const std::function<void()>& skipCallback,
                                       bool isResetInterCD) {
    if (args.isSuccess) {
        if (isResetInterCD) {
            lastFullAdsTime = AdsNow();
        }
        PushEvent(kShowRewardAd, 1.0f, nullptr);
        const int count = GetEventCount(kShowRewardAd);
        // Every fifth one below 100: half the count's milestone step (10 below 100).
        if (count >= 1 && count <= kAnnouncedAdCount && count % (GetMilestone(count) / 2) == 0) {
            PushEvent("reward_" + std::to_string(count), 1.0f, nullptr);
        }
    }
    if (args.isSuccess && !args.isSkip) {
        SafeInvoke(closeCallback);
    } else {
        SafeInvoke(skipCallback);
    }
}

void ServicesController::SetActiveBanner(AdsEnum bannerType, bool isActive) {
    if (Record().isNoAds && isActive) {
        return;
    }
    if (IAdsService* ads = Ads()) {
        if (isActive) {
            ads->Show(bannerType, [](const AdsEventArgs&) {
                kyv::EventDispatcher::RaiseEvent(nullptr,
                                                 EventList::Ads::ON_BANNER_LOADED_AND_SHOWED);
            });
        } else {
            ads->Hide(bannerType);
        }
    }
    // At once, before any answer of the service.
    kyv::EventDispatcher::RaiseEvent(nullptr, EventList::Ads::ON_BANNER_STATE_CHANGED, isActive);
}

void ServicesController::ActiveNoAds(bool isActive) {
    Record().isNoAds = isActive;
    SaveData();
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void ServicesController::ResetTimeShowFullAds() {
    lastFullAdsTime = AdsNow();
}

void ServicesController::HandleInitAdDone() {
    Init();
    if (m_Ads) {
        m_Ads->Load(bannerPos, nullptr);
    }
    if (isIngameScreenActive && isIngameScreenActive()) {
        SetActiveBanner(bannerPos, true);
    }
    if (m_ReloadAds.IsRunning()) {
        StopCoroutine(m_ReloadAds);
    }
    m_ReloadAds = StartCoroutine(ReloadAds());
}

eng::Task<void> ServicesController::ReloadAds() {
    while (true) {
        // The service ignores a load while one runs, shows or is loaded already.
        if (IAdsService* ads = Ads()) {
            ads->Load(AdsEnum::REWARD, nullptr);
            if (!Record().isNoAds) {
                ads->Load(AdsEnum::INTERSTITIAL, nullptr);
            }
        }
        co_await eng::WaitForSecondsRealtime(kReloadSeconds);
    }
}

}  // namespace KYV
