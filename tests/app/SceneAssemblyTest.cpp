#include "app/SceneAssembly.h"
#include "game/features/lootbox/LootBoxModule.h"
#include "game/features/rating/RatingModule.h"
#include "game/features/tutorial/TutorialModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/store/DataDirectory.h"
#include "engine/ui/CanvasScaler.h"
#include "game/audio/AudioModule.h"
#include "game/audio/VibrationModule.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/module/GameModule.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/config/Settings.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/ModulesConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/core/time/TimeModule.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/energy/ISuperChargeOffer.h"
#include "game/economy/lives/LifeModule.h"
#include "game/features/chests/ChestModules.h"
#include "game/features/pass/GamePassModule.h"
#include "game/features/piggy/PiggyBankModule.h"
#include "game/persistence/save/SaveModule.h"
#include "game/persistence/services/DataServices.h"
#include "game/services/ads/AdsConfig.h"
#include "game/services/consent/AdConsentModule.h"
#include "game/services/consent/ConsentController.h"
#include "game/services/placeholders/LocalConsentDialogSdk.h"
#include "game/shop/ads/AdsModule.h"
#include "game/shop/daily/ShopDailyRewardModule.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/offers/TimedOffersModule.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/grid/GridPattern.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/navigation/UIModuleConfig.h"
#include "game/ui/popups/ILoadingPopup.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneAssemblyTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The data controller saves into the application's data folder: a fresh one.
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
    }
    void TearDown() override { ProcessStateTest::TearDown(); }

    // Index of the first message equal to `text`, or -1.
    long IndexOf(const std::string& text) const {
        const auto messages = logs.Messages();
        auto it = std::find(messages.begin(), messages.end(), text);
        return it == messages.end() ? -1 : static_cast<long>(it - messages.begin());
    }

    eng::test::TempFolder dataFolder;  // outlives the application, which saves as it quits
    eng::LogCapture logs;
    eng::Application app{[] {
        eng::ApplicationOptions options;
        options.headless = true;
        return options;
    }()};
};

TEST_F(SceneAssemblyTest, HeadlessBootPassesTheConsentGateAndBothPassesInOrder) {
    AssembleGameScene(app.scene());
    app.RunFrames(60, kFrame);

    const long awake = IndexOf("EventController Awake");
    const long modules = IndexOf("InitDefaultModules");
    const long start = IndexOf("EventController Start");
    ASSERT_GE(awake, 0);
    ASSERT_GE(modules, 0);
    ASSERT_GE(start, 0);
    EXPECT_LT(awake, modules);
    EXPECT_LT(modules, start);
    EXPECT_EQ(logs.Count("EventController Awake"), 1);
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);

    // The modules built so far exist in the configured order; the rest are reported.
    std::vector<kyv::IModule*> made = kyv::ModuleProvider::GetAllModules();
    // The super-charge offer's host lives in the UI tree and takes its role in the registry.
    auto* offer =
        dynamic_cast<kyv::IModule*>(kyv::ModuleProvider::GetByRole<kyv::ISuperChargeOffer>());
    ASSERT_NE(offer, nullptr);
    std::erase(made, offer);
    ASSERT_EQ(made.size(), 26u);
    EXPECT_EQ(made[0], kyv::ModuleProvider::Get<kyv::TimeModule>());
    EXPECT_EQ(made[1], kyv::ModuleProvider::Get<::Pools>());
    // The shop listens before the UI module wakes the product views, which register with it.
    EXPECT_EQ(made[2], kyv::ModuleProvider::Get<kyv::IAPModule>());
    // The timed offers, through which the board and the sticker book start them.
    EXPECT_EQ(made[3], kyv::ModuleProvider::Get<kyv::TimedOffersModule>());
    EXPECT_EQ(made[4], kyv::ModuleProvider::Get<kyv::UIModule>());
    EXPECT_EQ(made[5], kyv::ModuleProvider::Get<::FlyTextController>());
    EXPECT_EQ(made[6], kyv::ModuleProvider::Get<kyv::AudioModule>());
    EXPECT_EQ(made[7], kyv::ModuleProvider::Get<kyv::VibrationModule>());
    // The save module comes before the game module: its import runs before the board is
    // built.
    EXPECT_EQ(made[8], kyv::ModuleProvider::Get<kyv::SaveModule>());
    // The ad module takes both advertisement roles.
    EXPECT_EQ(made[9], kyv::ModuleProvider::Get<kyv::AdsModule>());
    EXPECT_EQ(kyv::ModuleProvider::GetByRole<kyv::IRewardAds>(),
              kyv::ModuleProvider::Get<kyv::AdsModule>());
    EXPECT_EQ(kyv::ModuleProvider::GetByRole<kyv::IFullAds>(),
              kyv::ModuleProvider::Get<kyv::AdsModule>());
    EXPECT_EQ(made[10], kyv::ModuleProvider::Get<kyv::CurrencyModule>());
    EXPECT_EQ(made[11], kyv::ModuleProvider::Get<kyv::EnergyModule>());
    EXPECT_EQ(made[12], kyv::ModuleProvider::Get<kyv::LifeModule>());
    EXPECT_EQ(made[13], kyv::ModuleProvider::Get<kyv::HelperModule>());
    EXPECT_EQ(made[14], kyv::ModuleProvider::Get<kyv::FreezeBoosterModule>());
    EXPECT_EQ(made[15], kyv::ModuleProvider::Get<kyv::TrashBinModule>());
    EXPECT_EQ(made[16], kyv::ModuleProvider::Get<kyv::BombModule>());
    EXPECT_EQ(made[17], kyv::ModuleProvider::Get<kyv::LootBoxModule>());
    EXPECT_EQ(made[18], kyv::ModuleProvider::Get<kyv::TutorialModule>());
    EXPECT_EQ(made[19], kyv::ModuleProvider::Get<kyv::ShopDailyRewardModule>());
    EXPECT_EQ(made[20], kyv::ModuleProvider::Get<kyv::RatingModule>());
    EXPECT_EQ(made[21], kyv::ModuleProvider::Get<kyv::GameModule>());
    // The loading popup closed at once (below), so the gated modules whose flags the
    // defaults switch on follow, in the order of their list.
    EXPECT_EQ(made[22], kyv::ModuleProvider::Get<kyv::PiggyBankModule>());
    EXPECT_EQ(made[23], kyv::ModuleProvider::Get<kyv::LevelChestModule>());
    EXPECT_EQ(made[24], kyv::ModuleProvider::Get<kyv::StarChestModule>());
    // The game pass, whose flag the remote defaults switch on, closes the list.
    EXPECT_EQ(made[25], kyv::ModuleProvider::Get<kyv::GamePassModule>());
    EXPECT_FALSE(logs.Contains("Module type _KYV.AdsModule not found."));

    // The start pass applied the presets and showed the loading popup; the remote
    // configuration's answer (no host is configured: failed) closed it at once, with the
    // in-app defaults.
    EXPECT_FLOAT_EQ(kyv::Pool::Get<kyv::Game>()->timeDelayFullAds, 180.0f);
    EXPECT_TRUE(kyv::Pool::Get<kyv::Game>()->isHavePiggyBank);
    auto* popup = kyv::ModuleProvider::Get<kyv::UIModule>()->LoadingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsLoadingShowing());
    EXPECT_TRUE(logs.Contains("Remote config: no address is set, the defaults hold"));
}

// No remote host is configured: the remote configuration answers "failed" at once, so the
// popup closes without running out its 3.3 s, with the in-app defaults.
TEST_F(SceneAssemblyTest, TheRemoteAnswerClosesTheLoadingPopupWithDefaultsAndMakesGatedModules) {
    AssembleGameScene(app.scene());
    int closes = 0;
    kyv::EventDispatcher::Callback onClose = [&closes] { ++closes; };
    kyv::EventDispatcher::RegisterListener(this, "Service.CLOSE_LOADING_SCREEN", onClose);
    app.RunFrames(30, kFrame);
    EXPECT_EQ(closes, 1);
    app.RunFrames(210, kFrame);
    kyv::EventDispatcher::UnregisterListener(this, "Service.CLOSE_LOADING_SCREEN", onClose);
    EXPECT_EQ(closes, 1) << "the popup's own timer does not close it again";
    EXPECT_TRUE(logs.Contains("Remote config: no address is set, the defaults hold"));

    auto game = kyv::Pool::Get<kyv::Game>();
    EXPECT_TRUE(game->isHavePiggyBank);
    EXPECT_TRUE(game->isHaveLevelChest);
    EXPECT_FALSE(game->isHaveLevelChestV2);
    EXPECT_TRUE(game->isHaveBomb);
    EXPECT_TRUE(game->enableSuperCharge);
    EXPECT_FALSE(game->isOptimizeiOS);
    EXPECT_FLOAT_EQ(game->timeDelayFullAds, 180.0f);
    // The gated modules whose flags are on exist from now on; the one whose flag is off
    // does not.
    EXPECT_NE(kyv::ModuleProvider::Get<kyv::PiggyBankModule>(), nullptr);
    EXPECT_NE(kyv::ModuleProvider::Get<kyv::LevelChestModule>(), nullptr);
    EXPECT_NE(kyv::ModuleProvider::Get<kyv::StarChestModule>(), nullptr);
    EXPECT_NE(kyv::ModuleProvider::Get<kyv::GamePassModule>(), nullptr);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LevelChestV2Module>(), nullptr);
    EXPECT_FALSE(logs.Contains("Module type _KYV.LevelChestV2Module not found."));
    app.RunFrames(15, kFrame);  // the popup's 0.2 s close animation
    EXPECT_FALSE(kyv::ModuleProvider::Get<kyv::UIModule>()->LoadingPopup()->IsLoadingShowing());
}

// The device's consent service the consent screen binds in the game: the real module over
// a preference store in `folder` and the desktop's mediation SDK placeholder. The pointer
// keeps the store and the SDK alive for as long as the consent screen holds the module.
std::shared_ptr<KYV::AdConsentModule> DeviceConsentService(const std::filesystem::path& folder) {
    struct Device {
        explicit Device(const std::filesystem::path& folder)
            : data(eng::PreferenceStorePath(folder), std::nullopt),
              module(data.DataNormal(), sdk) {}
        KYV::DataServices data;
        KYV::LocalConsentDialogSdk sdk;
        KYV::AdConsentModule module;
    };
    auto device = std::make_shared<Device>(folder);
    KYV::AdsConfig mediation;
    mediation.ios.appID = "local-mediation";
    mediation.android.appID = "local-mediation";
    device->module.Init(mediation);
    return std::shared_ptr<KYV::AdConsentModule>(device, &device->module);
}

TEST_F(SceneAssemblyTest, HeldConsentKeepsEveryControllerAndModuleWaiting) {
    eng::Scene& scene = app.scene();
    auto& consent = scene.CreateGameObject("ConsentCanvas").AddComponent<KYV::ConsentController>();
    // No consent stored and a consent dialog that applies here: the panel asks and the game
    // waits for the player.
    const std::filesystem::path settings = dataFolder.Path() / "settings.json";
    std::ofstream(settings) << R"({"consentDialogState": "applies"})";
    ASSERT_TRUE(kyv::Settings::Overlay(settings));
    auto service = DeviceConsentService(dataFolder.Path());
    consent.m_ConsentService = service;
    auto types = std::make_shared<kyv::ModuleTypes>();
    types->Register<::Pools>();
    eng::GameObject& host = scene.CreateGameObject("EventController");
    auto& provider = scene.CreateGameObject("ModuleProvider", &host.transform())
                         .AddComponent<kyv::ModuleProvider>();
    provider.config = std::make_shared<kyv::ModulesConfig>();
    auto pools = std::make_shared<kyv::BaseModuleConfig>();
    pools->moduleName = "Pools";
    provider.config->listDefaultModules = {pools};
    provider.SetModuleTypes(types);
    host.AddComponent<KYV::EventController>();

    app.RunFrames(30, kFrame);
    EXPECT_TRUE(consent.IsWaiting());
    EXPECT_FALSE(logs.Contains("InitDefaultModules"));
    EXPECT_FALSE(logs.Contains("EventController Start"));
    EXPECT_EQ(kyv::ModuleProvider::Get<::Pools>(), nullptr);

    consent.Accept();
    EXPECT_TRUE(consent.IsAccepted());
    EXPECT_TRUE(service->IsHaveConsent()) << "the acceptance is stored";
    EXPECT_NE(kyv::ModuleProvider::Get<::Pools>(), nullptr);
    app.RunFrame(kFrame);
    EXPECT_LT(IndexOf("InitDefaultModules"), IndexOf("EventController Start"));
}

TEST_F(SceneAssemblyTest, TheUIModuleKeepsItsConfigurationAndItsRootScaler) {
    AssembleGameScene(app.scene());
    app.RunFrames(2, kFrame);

    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    ASSERT_NE(ui, nullptr);
    // The configuration asset is kept whole: its grid pattern reference is the pattern asset
    // the reward grids lay out by.
    ASSERT_NE(ui->config(), nullptr);
    auto patterns =
        std::dynamic_pointer_cast<kyv::GridPatternConfig>(ui->config()->gridPatternConfig);
    ASSERT_NE(patterns, nullptr);
    EXPECT_NE(patterns->GetPattern(kyv::GridPatternTypes::One), nullptr);
    // The root scaler is the one the banner sizing reads its reference resolution from.
    eng::CanvasScaler* scaler = ui->canvasScaler.Get();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(&scaler->gameObject(), &ui->gameObject());
    EXPECT_FLOAT_EQ(scaler->referenceResolution().x, 1080.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().y, 1920.0f);
}

}  // namespace
}  // namespace app
