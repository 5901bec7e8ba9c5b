/*
 * Checks the ad waterfall, which loads listed services one after another with a wait between them
 * and shows the loaded one with the highest eCPM. The listed services and the default are counting
 * doubles, so the tests read from their counters who was asked. The load routine moves only when
 * the application runs frames, so the tests choose exactly how much of a wait has passed. Only
 * interstitials are switched to the waterfall.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/services/ads/EcpmAdsModule.h"
#include "tests/support/ProcessStateTest.h"

namespace KYV::test {
namespace {

// One service of the waterfall: loaded or not as the test says, at a fixed eCPM.
class FixedAds : public IAdsService {
  public:
    FixedAds(std::string info, double ecpm, bool loaded)
        : info_(std::move(info)), ecpm_(ecpm), loaded(loaded) {}
    std::string GetInfo(AdsEnum) override { return info_; }
    bool IsAcceptGDPR() override { return true; }
    // Only counts: it neither sets loaded nor calls back, so a service becomes loaded only when
    // the test says so.
    void Load(AdsEnum, ResultCallback) override { ++loads; }
    void Show(AdsEnum, ResultCallback callback) override {
        ++shows;
        if (callback) {
            callback(loaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
        }
    }
    void SetOnClick(AdsEnum, std::function<void()>) override { ++clicks; }
    bool IsLoaded(AdsEnum) override { return loaded; }
    void Hide(AdsEnum) override { ++hides; }
    double GetEcpm(AdsEnum) override { return ecpm_; }
    float GetBannerHeight() override { return 7.0f; }

    std::string info_;
    double ecpm_;
    bool loaded;
    int loads = 0;
    int shows = 0;
    int clicks = 0;
    int hides = 0;
};

class Runner : public eng::Component {};

class EcpmAdsModuleTest : public kyv::test::ProcessStateTest {
  protected:
    // listed keeps the same objects the module gets, so a test can change them and read their
    // counters later. The iterator pair is needed because a vector of FixedAds pointers does not
    // convert to a vector of IAdsService pointers.
    void Make(std::shared_ptr<FixedAds> defaultAds, std::vector<std::shared_ptr<FixedAds>> list) {
        listed = list;
        app_ = std::make_unique<eng::Application>();
        auto& runner = app_->scene().CreateGameObject("Runner").AddComponent<Runner>();
        module = std::make_unique<EcpmAdsModule>(
            runner, defaultAds,
            std::vector<std::shared_ptr<IAdsService>>(list.begin(), list.end()));
        module->SetUseEcpm(AdsEnum::INTERSTITIAL, true);
    }
    // Real time moves with the frames: quarter seconds keep the sums exact.
    void Seconds(double seconds) { app_->RunFrames(static_cast<int>(seconds * 4), 0.25f); }
    // The module was built with a reference to a component in the application's scene, so it has
    // to go first.
    void TearDown() override {
        module.reset();
        app_.reset();
        ProcessStateTest::TearDown();
    }

    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<EcpmAdsModule> module;
    std::vector<std::shared_ptr<FixedAds>> listed;
};

TEST_F(EcpmAdsModuleTest, TheRoutineLoadsDownTheListUntilTheDefaultIsBetter) {
    auto defaultAds = std::make_shared<FixedAds>("default", 5.0, true);
    Make(defaultAds, {std::make_shared<FixedAds>("ten", 10.0, false),
                      std::make_shared<FixedAds>("three", 3.0, false)});
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    app_->RunFrame(0.25f);
    EXPECT_EQ(listed[0]->loads, 1);
    EXPECT_TRUE(module->IsLoadRunning()) << "waits 2.5 s";
    Seconds(2.0);
    EXPECT_EQ(listed[1]->loads, 0);
    Seconds(1.0);
    EXPECT_EQ(listed[1]->loads, 0) << "the default at 5 beats the second at 3";
    EXPECT_FALSE(module->IsLoadRunning());
    EXPECT_EQ(defaultAds->loads, 0);
    // Kinds not switched to the waterfall go to the default alone.
    module->Load(AdsEnum::REWARD, nullptr);
    EXPECT_EQ(defaultAds->loads, 1);
}

TEST_F(EcpmAdsModuleTest, ASecondLoadStartsTheRoutineAgainFromTheTop) {
    auto defaultAds = std::make_shared<FixedAds>("default", 1.0, false);
    Make(defaultAds,
         {std::make_shared<FixedAds>("", 9.0, false), std::make_shared<FixedAds>("a", 8.0, false),
          std::make_shared<FixedAds>("b", 2.0, false)});
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    app_->RunFrame(0.25f);
    EXPECT_EQ(listed[0]->loads, 0) << "a service without a unit is skipped";
    EXPECT_EQ(listed[1]->loads, 1);
    Seconds(1.0);
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    app_->RunFrame(0.25f);
    EXPECT_EQ(listed[1]->loads, 2);
    Seconds(2.0);
    EXPECT_EQ(listed[2]->loads, 0) << "the first routine's wait ended with it";
    Seconds(1.0);
    EXPECT_EQ(listed[2]->loads, 1);
    // An earlier listed service loaded stops the routine before the later ones.
    listed[1]->loaded = true;
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    // Six seconds are more than two waits of 2.5 s, long enough for a routine that had not stopped
    // to reach b.
    Seconds(6.0);
    EXPECT_EQ(listed[2]->loads, 1);
    EXPECT_EQ(listed[1]->loads, 2);
}

// The service at 9 pays most but is not loaded, so the show goes to b at 6. Being loaded comes
// before the price.
TEST_F(EcpmAdsModuleTest, TheShowGoesToTheLoadedServiceThatPaysBest) {
    auto defaultAds = std::make_shared<FixedAds>("default", 4.0, false);
    Make(defaultAds,
         {std::make_shared<FixedAds>("a", 3.0, true), std::make_shared<FixedAds>("b", 6.0, true),
          std::make_shared<FixedAds>("c", 9.0, false)});
    EXPECT_TRUE(module->IsLoaded(AdsEnum::INTERSTITIAL));
    module->Show(AdsEnum::INTERSTITIAL, nullptr);
    EXPECT_EQ(listed[1]->shows, 1);
    // The default loaded at 4 beats a at 3 but not b at 6; with nothing loaded it is asked
    // all the same, and fails.
    defaultAds->loaded = true;
    listed[1]->loaded = false;
    module->Show(AdsEnum::INTERSTITIAL, nullptr);
    EXPECT_EQ(defaultAds->shows, 1);
    defaultAds->loaded = false;
    listed[0]->loaded = false;
    // Starts as false, so the check below also fails if the callback does not come at all.
    bool failed = false;
    module->Show(AdsEnum::INTERSTITIAL,
                 [&failed](const AdsEventArgs& args) { failed = !args.isSuccess; });
    EXPECT_EQ(defaultAds->shows, 2);
    EXPECT_TRUE(failed);
    // Hide and clicks reach every listed service and the default.
    module->Hide(AdsEnum::INTERSTITIAL);
    module->SetOnClick(AdsEnum::INTERSTITIAL, [] {});
    for (const auto& ads : listed) {
        EXPECT_EQ(ads->hides, 1);
        EXPECT_EQ(ads->clicks, 1);
    }
    EXPECT_EQ(defaultAds->hides, 1);
    EXPECT_FLOAT_EQ(module->GetBannerHeight(), 7.0f);
}

}  // namespace
}  // namespace KYV::test
