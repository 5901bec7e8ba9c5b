/*
 * Plays an advertisement service whose results a test chooses in advance. Load and Show first
 * record the request in a public list, then work out the result from the answer fields and hand it
 * to the main-thread dispatcher. A test therefore has to let the dispatcher run before it looks at
 * what a callback received. The result is fixed when the call is made, so changing an answer field
 * afterwards affects later calls only.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/ads/AdsStateData.h"
#include "game/services/ads/IAdsService.h"

namespace KYV::test {

// An advertisement service that answers as a test says, through the hub's main-thread
// queue (so never inside the call): an interstitial shown, failed or not loaded; a
// rewarded advertisement watched, shown without reward, failed or not loaded. It keeps
// every load and show it was asked for.
class ScriptedAdsService : public IAdsService {
  public:
    enum class InterstitialAnswer { Shown, Failed, NotLoaded };
    enum class RewardAnswer { Watched, Skipped, Failed, NotLoaded };

    // Only a reference is kept, so the dispatcher must outlive this service.
    explicit ScriptedAdsService(eng::MainThreadDispatcher& mainThread) : mainThread_(mainThread) {}

    InterstitialAnswer interstitialAnswer = InterstitialAnswer::Shown;
    RewardAnswer rewardAnswer = RewardAnswer::Watched;
    std::vector<AdsEnum> loads;
    std::vector<AdsEnum> shows;
    std::vector<AdsEnum> hides;

    // Counts requests, not successes: a show that was answered with FAIL is included.
    int ShowCount(AdsEnum kind) const {
        int count = 0;
        for (AdsEnum shown : shows) {
            count += shown == kind ? 1 : 0;
        }
        return count;
    }
    int LoadCount(AdsEnum kind) const {
        int count = 0;
        for (AdsEnum loaded : loads) {
            count += loaded == kind ? 1 : 0;
        }
        return count;
    }

    std::string GetInfo(AdsEnum) override { return "Scripted"; }
    bool IsAcceptGDPR() override { return true; }
    void Load(AdsEnum kind, ResultCallback loadCallback) override {
        loads.push_back(kind);
        // A load fails only for NotLoaded. With Failed the load succeeds and the trouble appears
        // at the show, which lets a test reach the two failures separately.
        Answer(loadCallback, IsLoaded(kind) ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
    }
    void Show(AdsEnum kind, ResultCallback showCallback) override {
        shows.push_back(kind);
        // Kinds other than the interstitial and the rewarded one keep this answer, so showing them
        // succeeds.
        AdsEventArgs answer = AdsEventArgs::DONE;
        if (kind == AdsEnum::INTERSTITIAL) {
            answer = interstitialAnswer == InterstitialAnswer::Shown ? AdsEventArgs::DONE
                                                                     : AdsEventArgs::FAIL;
        } else if (kind == AdsEnum::REWARD) {
            // For a rewarded advertisement plain DONE means shown but not earned; only
            // DONE_NO_SKIP stands for a reward. Failed and NotLoaded look the same to the show
            // callback and differ in IsLoaded and Load.
            switch (rewardAnswer) {
                case RewardAnswer::Watched:
                    answer = AdsEventArgs::DONE_NO_SKIP;
                    break;
                case RewardAnswer::Skipped:
                    answer = AdsEventArgs::DONE;
                    break;
                case RewardAnswer::Failed:
                case RewardAnswer::NotLoaded:
                    answer = AdsEventArgs::FAIL;
                    break;
            }
        }
        Answer(showCallback, answer);
    }
    // The click handler is dropped, so no click is ever reported.
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum kind) override {
        if (kind == AdsEnum::INTERSTITIAL) {
            // Failed still counts as loaded, so a caller that checks first goes on to Show and
            // meets the failure there.
            return interstitialAnswer != InterstitialAnswer::NotLoaded;
        }
        if (kind == AdsEnum::REWARD) {
            return rewardAnswer != RewardAnswer::NotLoaded;
        }
        return true;
    }
    void Hide(AdsEnum kind) override { hides.push_back(kind); }
    double GetEcpm(AdsEnum) override { return 0.0; }
    float GetBannerHeight() override { return bannerHeight; }

    float bannerHeight = 150.0f;

  private:
    // Load and Show both answer through here, which keeps callbacks out of the caller's own stack.
    void Answer(const ResultCallback& callback, const AdsEventArgs& args) {
        AdsStateData::SafeInvoke(mainThread_, callback, args);
    }

    eng::MainThreadDispatcher& mainThread_;
};

}  // namespace KYV::test
