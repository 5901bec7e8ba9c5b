#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioModule.h"
#include "game/board/level/LevelController.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"
#include "game/services/consent/ConsentController.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The assembled game, headless and drawn off screen, played through its real input on one
// data folder, with a deployment's settings file saying that consent applies on this
// device: the consent panel, its accept button, the settings' withdrawal, and what each
// next launch does with what was stored.
class ConsentScenarioTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::FreezeLocal({2025, 7, 2, 18, 30, 0});
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            oldConfigHome_ = old;
        }
        setenv("XDG_CONFIG_HOME", configFolder.Path().c_str(), 1);
    }
    void TearDown() override {
        app_.reset();
        platform_.reset();
        if (oldConfigHome_) {
            setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        eng::Clock::Unfreeze();
        kyv::AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }
    // What the deployment's settings file says of the consent dialog.
    void ConsentDialogState(const std::string& state) {
        std::filesystem::create_directories(configFolder.Path() / "mergejar");
        std::ofstream(configFolder.Path() / "mergejar" / "settings.json")
            << R"({"consentDialogState": ")" << state << R"("})";
    }

    void Launch() {
        app_.reset();
        platform_.reset();
        ResetAll();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        platform_ = std::make_unique<PlatformSetup>();
        ASSERT_TRUE(platform_->Install(app_->scene(), true, true));
        app_->scene().GetOrAddSystem<eng::InputSystem>();
        app_->scene().GetOrAddSystem<eng::EventSystem>();
        AssembleGameScene(app_->scene());
    }
    // Frames until the board is built; false when it is not within 15 s of game time.
    bool RunToBoard() {
        for (int i = 0; i < 900; ++i) {
            if (Level() != nullptr && Level()->IsCreatedLevel()) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    static kyv::LevelController* Level() { return kyv::Pool::Get<kyv::LevelController>(); }
    static KYV::ServicesController* Hub() {
        return KYV::Controllers::Get<KYV::ServicesController>();
    }
    KYV::ConsentController* Consent() {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (auto* found = object->GetComponent<KYV::ConsentController>()) {
                return found;
            }
        }
        return nullptr;
    }
    eng::Transform* Named(const std::string& name) {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (object->name() == name && object->activeInHierarchy()) {
                return &object->transform();
            }
        }
        return nullptr;
    }
    // A tap on the centre of a screen-space object.
    void Tap(const eng::Transform& at) {
        const eng::Vec3 p = at.position();
        input().InjectPointerDown({p.x, p.y});
        Frames(2);
        input().InjectPointerUp({p.x, p.y});
        Frames(1);
    }
    eng::InputSystem& input() { return *app_->scene().GetSystem<eng::InputSystem>(); }
    void Picture(const std::string& name) {
        const std::filesystem::path file = dataFolder.Path() / name;
        ASSERT_TRUE(platform_->WriteScreenshot(file));
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    eng::test::TempFolder dataFolder;
    eng::test::TempFolder configFolder;
    eng::LogCapture logs;
    std::unique_ptr<PlatformSetup> platform_;
    std::unique_ptr<eng::Application> app_;

  private:
    std::optional<std::string> oldConfigHome_;
};

TEST_F(ConsentScenarioTest, ThePanelHoldsTheGameUntilAcceptedAndAWithdrawalAsksAgain) {
    ConsentDialogState("applies");
    Launch();
    Frames(90);
    ASSERT_NE(Consent(), nullptr);
    EXPECT_TRUE(Consent()->IsPanelShown());
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::UIModule>(), nullptr) << "nothing of the game woke";
    Picture("consent-panel.png");

    eng::Transform* accept = Named("BtnAccept");
    ASSERT_NE(accept, nullptr);
    Tap(*accept);
    EXPECT_FALSE(Consent()->IsWaiting());
    ASSERT_TRUE(RunToBoard());
    EXPECT_TRUE(logs.Contains(
        "Consent settled: personalised ads true, tracking true, third-party sharing true"));
    EXPECT_TRUE(Hub()->Ads()->IsAcceptGDPR());

    // The stored acceptance lets the next launch pass at once.
    Launch();
    EXPECT_FALSE(Consent()->IsWaiting());
    EXPECT_FALSE(Consent()->IsPanelShown());
    ASSERT_TRUE(RunToBoard());
    Frames(60);

    // The settings withdraw it: every service is refused at once.
    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    ui->ShowPopup<kyv::PopupSettingsIngame>(false, kyv::ShowActions::None, {},
                                            kyv::ScreenGroupTypes::Base);
    Frames(30);
    eng::Transform* withdraw = Named("BtnWithdrawConsent");
    ASSERT_NE(withdraw, nullptr);
    Picture("consent-settings-withdraw.png");
    Tap(*withdraw);
    EXPECT_TRUE(logs.Contains(
        "Consent withdrawn: personalised ads, tracking and third-party sharing are off"));
    EXPECT_EQ(Hub()->Consent(), KYV::ConsentOutcome::Refused());
    EXPECT_FALSE(Hub()->Ads()->IsAcceptGDPR());
    EXPECT_EQ(Named("BtnWithdrawConsent"), nullptr) << "nothing left to withdraw";

    Launch();
    Frames(30);
    EXPECT_TRUE(Consent()->IsPanelShown()) << "the next launch asks again";
}

TEST_F(ConsentScenarioTest, WhereConsentDoesNotApplyTheGameStartsAtOnceAndKeepsIt) {
    Launch();  // the build's settings: consent does not apply on a desktop
    EXPECT_FALSE(Consent()->IsWaiting());
    EXPECT_FALSE(Consent()->IsPanelShown());
    ASSERT_TRUE(RunToBoard());
    EXPECT_TRUE(Hub()->HasStoredConsent());
    EXPECT_EQ(Hub()->Consent(), KYV::ConsentOutcome::Granted());
    Launch();
    EXPECT_FALSE(Consent()->IsWaiting());
    ASSERT_TRUE(RunToBoard());
}

}  // namespace
}  // namespace app
