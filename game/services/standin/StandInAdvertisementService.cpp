/*
 * Plays the part of an advertisement service by answering requests from preset outcomes instead of
 * showing anything. Answers that imitate a shown, failed or skipped advertisement go through Later
 * into pending_, and Update runs them on a later frame; refusals and ad-free grants are answered
 * inside the call. Interstitials and rewards share lastFullAdsTime_, the start of the current
 * cool-down. The banner is just a flag whose changes are announced as events.
 */
#include "game/services/standin/StandInAdvertisementService.h"

#include <any>
#include <cstdint>

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/ui/legacy/Toasts.h"

namespace KYV {
namespace {

// The hub announces the first interstitials only.
constexpr int kAnnouncedInterstitials = 99;

void ShowNotReadyNotice() {
    if (auto* toasts = kyv::Pool::Get<ToastGroup>()) {
        if (auto* notify = toasts->Notify()) {
            notify->ShowAdsNotReady();
        }
    }
}

}  // namespace

void StandInAdvertisementService::LocateController() {
    Controllers::Add<StandInAdvertisementService>(this);
}

bool StandInAdvertisementService::IsCanShowFullAdsWithTime(float timeCondition) {
    const bool loaded = interstitialAnswer != InterstitialAnswer::NotLoaded;
    // A negative time means no cool-down has started, so the first interstitial needs no wait.
    // With a start at 100 s and a condition of 30 s, the answer turns true at 130 s if one is
    // loaded.
    if (lastFullAdsTime_ < 0) {
        return loaded;
    }
    return eng::Time::realtimeSinceStartup() - lastFullAdsTime_ >= timeCondition && loaded;
}

bool StandInAdvertisementService::ShowFullAdsWithTime(float timeCondition,
                                                      std::function<void()> closeCallback,
                                                      std::function<void()> canShowCallback,
                                                      const std::string& position) {
    const bool coolingDown = lastFullAdsTime_ >= 0 &&
                             eng::Time::realtimeSinceStartup() - lastFullAdsTime_ < timeCondition;
    if (isNoAds || coolingDown) {
        // The close callback still runs when nothing is shown, so a flow waiting on it can
        // continue. Here it runs before the method returns.
        if (closeCallback) {
            closeCallback();
        }
        return false;
    }
    // Shared because both the shown and the failed answer need the callback but just one of them
    // will run; moving it into one would leave the other empty.
    auto close = std::make_shared<std::function<void()>>(std::move(closeCallback));
    ShowInterstitial(
        [this, close, canShow = std::move(canShowCallback), position] {
            PushAnalyticEventAt("show_full_ad", position);
            // Set when the interstitial is shown, not when it is asked for, so a failed one starts
            // no cool-down.
            lastFullAdsTime_ = eng::Time::realtimeSinceStartup();
            ++fullAdsShown_;
            if (fullAdsShown_ <= kAnnouncedInterstitials) {
                // With the count in p0 (no sender), as the game module reads it.
                kyv::EventDispatcher::RaiseEvent(
                    nullptr, kyv::EventList::Service::PUSH_SHOW_INTER,
                    EventParam(std::any{}, std::any(static_cast<std::int64_t>(fullAdsShown_))));
            }
            // The cool-down and the count are already updated when the caller's callbacks run,
            // first canShow, then close.
            if (canShow) {
                canShow();
            }
            if (*close) {
                (*close)();
            }
        },
        [close] {
            if (*close) {
                (*close)();
            }
        });
    // True means an interstitial was asked for; it may still fail on a later frame, and then just
    // the close callback runs.
    return true;
}

void StandInAdvertisementService::ShowInterstitial(std::function<void()> onShown,
                                                   std::function<void()> onFailed) {
    if (interstitialAnswer == InterstitialAnswer::Shown) {
        eng::Log::Info("placeholder interstitial shown");
        Later(std::move(onShown));
    } else {
        eng::Log::Info("placeholder interstitial failed");
        Later(std::move(onFailed));
    }
}

void StandInAdvertisementService::ShowRewardAds(std::function<void()> closeCallback,
                                                std::function<void()> skipCallback,
                                                bool isResetInterCD) {
    ++rewardRequests_;
    // With reward advertisements switched off the reward is granted at once, without queueing and
    // without touching the cool-down.
    if (isNoAdsReward) {
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    if (rewardAnswer == RewardAnswer::NotLoaded) {
        if (isInterFallbackForReward) {
            // The outcome now follows interstitialAnswer: shown grants the reward, anything else
            // skips it. This path neither counts the interstitial nor restarts the cool-down.
            ShowInterstitial(std::move(closeCallback), std::move(skipCallback));
            return;
        }
        // Neither callback runs here; the notice is the whole answer.
        ShowNotReadyNotice();
        return;
    }
    if (rewardAnswer == RewardAnswer::Watched) {
        Later([this, close = std::move(closeCallback), isResetInterCD] {
            // Restarted before the close callback, so an interstitial asked for from within it
            // already meets the new cool-down.
            if (isResetInterCD) {
                ResetTimeShowFullAds();
            }
            if (close) {
                close();
            }
        });
        return;
    }
    Later(std::move(skipCallback));
}

void StandInAdvertisementService::ResetTimeShowFullAds() {
    // Restarts the full wait from now rather than clearing it.
    lastFullAdsTime_ = eng::Time::realtimeSinceStartup();
}

void StandInAdvertisementService::ActiveNoAds(bool isActive) {
    // The flag must change first: when advertisements come back, SetActiveBanner would otherwise
    // still see isNoAds and refuse to show the banner.
    isNoAds = isActive;
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void StandInAdvertisementService::SetActiveBanner(AdsEnum /*bannerType*/, bool isActive) {
    // Only showing is refused; hiding must still work while advertisements are off.
    if (isNoAds && isActive) {
        return;
    }
    // Repeating the current state raises no event, so listeners hear real changes only.
    if (isBannerShown_ != isActive) {
        isBannerShown_ = isActive;
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::Ads::ON_BANNER_STATE_CHANGED,
                                         isActive);
    }
}

void StandInAdvertisementService::Later(std::function<void()> answer) {
    if (answer) {
        pending_.push_back({eng::Time::frameCount(), std::move(answer)});
    }
}

void StandInAdvertisementService::Update() {
    // Answers given in an earlier frame run now, in the order they were asked; answers
    // asked for by these run on a later frame again.
    std::vector<std::function<void()>> due;
    const std::int64_t frame = eng::Time::frameCount();
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An answer asked for in frame 10 waits until frame 11 or later, even if Update runs again
        // within frame 10.
        if (it->frame < frame) {
            due.push_back(std::move(it->answer));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the loop because an answer may call Later, and growing pending_ during the walk
    // would invalidate the iterator.
    for (auto& answer : due) {
        answer();
    }
}

void AddAdvertisementService(eng::Scene& scene, eng::GameObject& host) {
    scene.CreateGameObject("AdvertisementService", &host.transform())
        .AddComponent<StandInAdvertisementService>();
}

}  // namespace KYV
