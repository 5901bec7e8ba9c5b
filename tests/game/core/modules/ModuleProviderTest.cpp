/*
 * Boots a ModuleProvider in a live eng::Application scene and checks which modules get made, in
 * what order, and how later ones take the place of earlier ones. A test fills the shared
 * ModulesConfig before it calls Boot(), because the default modules are made during that call.
 * Closing the loading screen is the second trigger: it brings in the flag-gated modules and tells
 * the modules to apply their configuration. The recording modules write their steps to one
 * process-wide list, from which the tests read call order, while the provider's static registry
 * tells which modules are live. The name formatters are tested apart, without the fixture.
 */
#include "game/core/modules/ModuleProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleNames.h"
#include "game/core/registry/Pool.h"
#include "tests/game/core/host/HostProbes.h"
#include "tests/game/core/modules/TestModules.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using namespace kyv::testing;
using Steps = std::vector<std::string>;

// The steps of one module tag, in order.
Steps StepsOf(const std::string& tag) {
    Steps out;
    // The qualification is needed: plain Steps means the vector alias declared above, which hides
    // the function of the same name.
    for (const std::string& step : kyv::testing::Steps()) {
        // The dot belongs to the prefix, so the tag LevelChest does not also pick up
        // LevelChestV2.Register. From Beta.OnApply the tag Beta leaves OnApply.
        if (step.rfind(tag + ".", 0) == 0) {
            out.push_back(step.substr(tag.size() + 1));
        }
    }
    return out;
}

// Members are destroyed in reverse order, so app and its scene go first, while the log capture,
// the configuration and the type table still exist. Keep app as the last member.
class ModuleProviderTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        Reset();
        // Configuration entries name their module by string, and this table turns the name into a
        // type. A name left out here, such as _KYV.Nope below, cannot be made.
        types_->Register<AlphaModule>();
        types_->Register<BetaModule>();
        types_->Register<LevelChestModule>();
        types_->Register<LevelChestV2Module>();
        types_->Register<PiggyBankModule>();
        types_->Register<GamePassModule>();
        types_->Register<PopupHostModule>();
        config_ = std::make_shared<ModulesConfig>();
    }
    void TearDown() override { Reset(); }
    // The step list is a static that outlives a test, so it is emptied both before and after;
    // otherwise the index checks on the whole list would count another test's steps.
    static void Reset() {
        kyv::testing::Steps().clear();
        ResetAll();
    }

    // The provider under a host object; the host is added last and boots at once unless a
    // consent screen waits.
    ModuleProvider& Boot() {
        eng::GameObject& host = app.scene().CreateGameObject("Host");
        provider_ = &app.scene()
                         .CreateGameObject("ModuleProvider", &host.transform())
                         .AddComponent<ModuleProvider>();
        // Configuration and types must both be set before the EventController is added below,
        // since that call may already make the modules.
        provider_->config = config_;
        provider_->SetModuleTypes(types_);
        host.AddComponent<KYV::EventController>();
        return *provider_;
    }
    void CloseLoading() {
        // The tests look at the results straight after this call, so they count on the listeners
        // running inside RaiseEvent, with no frame in between.
        EventDispatcher::RaiseEvent(nullptr, EventList::Service::CLOSE_LOADING_SCREEN);
    }
    static std::vector<std::string> RegistryTags() {
        std::vector<std::string> tags;
        for (IModule* module : ModuleProvider::GetAllModules()) {
            // The cast result is used directly, so this helper is for tests in which the
            // registered modules all derive from RecordingModule.
            tags.push_back(dynamic_cast<RecordingModule*>(module)->Tag());
        }
        return tags;
    }

    std::shared_ptr<ModuleTypes> types_ = std::make_shared<ModuleTypes>();
    std::shared_ptr<ModulesConfig> config_;
    // Points into the scene and is null until Boot() has run.
    ModuleProvider* provider_ = nullptr;
    eng::LogCapture logs;
    eng::Application app;
};

TEST_F(ModuleProviderTest, DefaultModulesAreMadeInListOrderEachFullyBeforeTheNext) {
    // Two of the four entries cannot become modules: an unregistered name and a null. Both have to
    // be passed over without stopping Beta, which comes after them.
    config_->listDefaultModules = {ConfigFor(AlphaModule::kTypeName), ConfigFor("_KYV.Nope"),
                                   nullptr, ConfigFor(BetaModule::kTypeName)};
    Boot();

    const Steps made = {"InitAwake", "Register", "InitSaveData", "AddListeners", "AddCheatcode"};
    EXPECT_EQ(StepsOf("Alpha"), made);
    EXPECT_EQ(StepsOf("Beta"), made);
    const Steps& all = kyv::testing::Steps();
    // With five steps per module, index 4 must be Alpha's last step and index 5 Beta's first.
    // Running one step across both modules before the next would put Beta.InitAwake at index 1.
    EXPECT_EQ(all[made.size() - 1], "Alpha.AddCheatcode");
    EXPECT_EQ(all[made.size()], "Beta.InitAwake");
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "InitDefaultModules"));
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Module type _KYV.Nope not found."));
    EXPECT_EQ(RegistryTags(), (std::vector<std::string>{"Alpha", "Beta"}));

    auto* alpha = ModuleProvider::Get<AlphaModule>();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->gameObject().name(), "_KYV.AlphaModule");
    EXPECT_EQ(alpha->transform().parent(), &provider_->transform());
    EXPECT_EQ(alpha->initConfig, config_->listDefaultModules[0]);
    // Every module configuration was registered before the first module existed.
    EXPECT_EQ(ConfigProvider::Get(typeid(ModulesConfig)), config_);
    // ConfigFor builds plain BaseModuleConfig objects, so the entries share this one type key and
    // the check asks just for presence.
    EXPECT_NE(ConfigProvider::Get(typeid(BaseModuleConfig)), nullptr);

    // InitStart is not among the boot steps; it needs a frame. OnApply in turn waits for the
    // loading screen to close.
    app.RunFrame(1.0f / 60);
    EXPECT_EQ(StepsOf("Alpha").back(), "InitStart");
    CloseLoading();
    EXPECT_EQ(StepsOf("Alpha").back(), "OnApply");
    EXPECT_EQ(StepsOf("Beta").back(), "OnApply");
}

TEST_F(ModuleProviderTest, FlagGatedModulesFollowTheFlagsAndReplaceThemselvesOnASecondClose) {
    config_->listDefaultModules = {ConfigFor(BetaModule::kTypeName)};
    config_->listAbTestModules = {ConfigFor(PiggyBankModule::kTypeName),
                                  ConfigFor(LevelChestModule::kTypeName),
                                  ConfigFor(LevelChestV2Module::kTypeName)};
    Boot();
    app.RunFrame(1.0f / 60);
    // Of the listed modules Beta alone exists before the close. The gated ones are saveable too in
    // two cases, and would raise this count if they were made early.
    EXPECT_EQ(ModuleProvider::GetAllSaveableModules().size(), 1u);

    // Pool::Get hands out the instance it keeps, so the flags set here are the ones in force when
    // the loading screen closes.
    auto game = Pool::Get<Game>();
    game->isHavePiggyBank = false;  // listed, flag off: not made
    game->isHaveLevelChest = true;
    game->isHaveLevelChestV2 = true;  // both variants side by side
    game->isHaveGamePass = true;      // flag on, not listed: not made
    CloseLoading();

    EXPECT_EQ(RegistryTags(), (std::vector<std::string>{"Beta", "LevelChest", "LevelChestV2"}));
    auto* chest = ModuleProvider::Get<LevelChestModule>();
    auto* chestV2 = ModuleProvider::Get<LevelChestV2Module>();
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chestV2, nullptr);
    // LevelChestV2Module derives from LevelChestModule, so a lookup that accepted derived types
    // could return either object. The cast brings both pointers to one type for the comparison.
    EXPECT_NE(static_cast<LevelChestModule*>(chestV2), chest);  // exact type only
    EXPECT_EQ(ModuleProvider::Get<PiggyBankModule>(), nullptr);
    EXPECT_EQ(ModuleProvider::Get<GamePassModule>(), nullptr);
    // Beta, LevelChest and LevelChestV2: the last is saveable by inheritance.
    EXPECT_EQ(ModuleProvider::GetAllSaveableModules().size(), 3u);
    // A module made at the close is told at once.
    EXPECT_EQ(StepsOf("LevelChest").back(), "OnApply");

    // Emptied so that the next checks see the second close alone. Beta then has the single step
    // OnApply, which shows that default modules are told again but not remade.
    kyv::testing::Steps().clear();
    CloseLoading();
    EXPECT_TRUE(chest->IsDestroyed());
    EXPECT_TRUE(chestV2->IsDestroyed());
    EXPECT_EQ(RegistryTags(), (std::vector<std::string>{"Beta", "LevelChest", "LevelChestV2"}));
    EXPECT_NE(ModuleProvider::Get<LevelChestModule>(), chest);
    EXPECT_EQ(StepsOf("Beta"), Steps{"OnApply"});
    // For modules made at the close the order is turned round: OnApply comes first and InitStart
    // follows with the next frame.
    app.RunFrame(1.0f / 60);
    EXPECT_EQ(StepsOf("LevelChest").back(), "InitStart");
}

TEST_F(ModuleProviderTest, ReplacementTakesTheOldPlaceAndDisposesTheOldModule) {
    eng::Scene& scene = app.scene();
    auto& a = scene.CreateGameObject("a").AddComponent<AlphaModule>();
    auto& b = scene.CreateGameObject("b").AddComponent<BetaModule>();
    auto& c = scene.CreateGameObject("c").AddComponent<PiggyBankModule>();
    // No provider is booted here. The registry is static, so modules can enter it by themselves
    // through Register().
    for (RecordingModule* module : std::vector<RecordingModule*>{&a, &b, &c}) {
        module->Register();
    }
    auto& b2 = scene.CreateGameObject("b2").AddComponent<BetaModule>();
    b2.Register();
    EXPECT_TRUE(b.IsDestroyed());
    EXPECT_EQ(ModuleProvider::Get<BetaModule>(), &b2);
    // Beta keeps the middle place. Removing the old one and appending the new one would give
    // Alpha, PiggyBank, Beta.
    EXPECT_EQ(RegistryTags(), (std::vector<std::string>{"Alpha", "Beta", "PiggyBank"}));

    ModuleProvider::Unregister(typeid(AlphaModule));
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_EQ(ModuleProvider::Get<AlphaModule>(), nullptr);
    ModuleProvider::Unregister(typeid(AlphaModule));  // nothing left: nothing happens
}

TEST_F(ModuleProviderTest, StartShowsTheLoadingPopupThroughTheUiModuleEvenWithNoOtherModule) {
    config_->listDefaultModules = {ConfigFor(PopupHostModule::kTypeName)};
    Boot();
    app.RunFrame(1.0f / 60);
    // Counts over the whole list, so a popup shown once at boot and again in the frame would fail.
    EXPECT_EQ(std::count(kyv::testing::Steps().begin(), kyv::testing::Steps().end(),
                         "UI.ShowLoadingPopup"),
              1);
}

TEST_F(ModuleProviderTest, AnEmptyListMakesNothing) {
    Boot();
    app.RunFrame(1.0f / 60);
    // The log entry proves that the boot reached the module step; without it an empty registry
    // could just mean that nothing ran.
    EXPECT_TRUE(logs.Contains("InitDefaultModules"));
    EXPECT_TRUE(ModuleProvider::GetAllModules().empty());
}

TEST_F(ModuleProviderTest, NoModuleIsMadeWhileConsentIsPending) {
    config_->listDefaultModules = {ConfigFor(AlphaModule::kTypeName)};
    // Must be in the scene before Boot(), as the host would otherwise boot at once and make Alpha.
    auto& consent =
        app.scene().CreateGameObject("Consent").AddComponent<KYV::testing::StubConsent>();
    Boot();
    app.RunFrames(10, 1.0f / 60);
    EXPECT_FALSE(logs.Contains("InitDefaultModules"));
    EXPECT_TRUE(kyv::testing::Steps().empty());
    consent.Accept();
    // The five steps from InitAwake to AddCheatcode are there as soon as Accept() returns.
    // InitStart is not among them because no frame has run since.
    EXPECT_EQ(StepsOf("Alpha").size(), 5u);
}

TEST_F(ModuleProviderTest, ModulesLoadTheirSavedRecordThroughTheDataSource) {
    auto source = std::make_shared<InMemoryModuleDataSource>();
    source->Store("_KYV.BetaModule", R"({"coins": 42, "Key": "_KYV.BetaModule"})");
    // Set before Boot(), because BetaModule reads its record in InitSaveData, which is part of the
    // boot. The 42 below can then come only from the stored text, the default being 10.
    ModuleDataSource::Set(source);
    config_->listDefaultModules = {ConfigFor(BetaModule::kTypeName)};
    Boot();
    auto* beta = ModuleProvider::Get<BetaModule>();
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->data->coins, 42);
    EXPECT_EQ(beta->GetSaveData()->GetValue(), R"({"coins":42,"Key":"_KYV.BetaModule"})");

    ModuleDataSource::Set(nullptr);  // nothing saved: the record's defaults
    // Goes through BaseModule explicitly, since BetaModule's own GetSaveData() hides the template.
    // This is a fresh load and leaves beta->data alone.
    EXPECT_EQ(beta->BaseModule::GetSaveData<BetaSaveData>("_KYV.BetaModule")->coins, 10);
}

TEST(ModuleNamesTest, FormattersMakeConstantNames) {
    struct Case {
        const char* input;
        bool withNamespace;
        const char* expected;
    };
    // The part up to the dot is dropped and words are joined by underscores, but V2 stays attached
    // to CHEST and IAP is not split into letters. FormatModuleName takes names without the Module
    // ending and adds it: Pools becomes POOLS_MODULE.
    const std::vector<Case> cases = {
        {"_KYV.FreezeBoosterModule", true, "FREEZE_BOOSTER_MODULE"},
        {"_KYV.LevelChestV2Module", true, "LEVEL_CHESTV2_MODULE"},
        {"_KYV.IAPModule", true, "IAP_MODULE"},
        {"_KYV.ShopDailyRewardModule", true, "SHOP_DAILY_REWARD_MODULE"},
        {"LootBoxModule", true, "LOOT_BOX_MODULE"},
        {"LevelChestV2", false, "LEVEL_CHESTV2_MODULE"},
        {"Pools", false, "POOLS_MODULE"},
        {"FreezeBooster", false, "FREEZE_BOOSTER_MODULE"},
    };
    for (const Case& c : cases) {
        const std::string out = c.withNamespace
                                    ? ModuleNames::FormatModuleNameWithNamespace(c.input)
                                    : ModuleNames::FormatModuleName(c.input);
        EXPECT_EQ(out, c.expected) << c.input;
    }
    EXPECT_EQ(ModuleNames::FormatModuleNameWithNamespace(ModuleNames::TRASH_BIN_MODULE),
              "TRASH_BIN_MODULE");
}

}  // namespace
}  // namespace kyv
