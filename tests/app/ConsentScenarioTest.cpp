#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/level/LevelController.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"
#include "game/services/consent/ConsentController.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/DeploymentSettings.h"

namespace app {
namespace {

// The assembled game, headless and drawn off screen, played through its real input on one
// data folder, with a deployment's settings file saying that consent applies on this
// device: the consent panel, its accept button, the settings' withdrawal, and what each
// next launch does with what was stored.
class ConsentScenarioTest : public test::AssembledGameTest {
  protected:
    ConsentScenarioTest() : AssembledGameTest({2025, 7, 2, 18, 30, 0}) {}
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
        UsePlayerInput();
    }
    // What the deployment's settings file says of the consent dialog.
    void ConsentDialogState(const std::string& state) {
        settings.Write(R"({"consentDialogState": ")" + state + R"("})");
    }

    static KYV::ServicesController* Hub() {
        return KYV::Controllers::Get<KYV::ServicesController>();
    }
    KYV::ConsentController* Consent() {
        return app_->scene().FindObjectOfType<KYV::ConsentController>(true);
    }

    eng::test::DeploymentSettings settings;
};

TEST_F(ConsentScenarioTest, ThePanelHoldsTheGameUntilAcceptedAndAWithdrawalAsksAgain) {
    ConsentDialogState("applies");
    StartAgain();
    Frames(90);
    ASSERT_NE(Consent(), nullptr);
    EXPECT_TRUE(Consent()->IsPanelShown());
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::UIModule>(), nullptr) << "nothing of the game woke";
    ASSERT_TRUE(Picture("consent-panel.png"));

    eng::Transform* accept = Named("BtnAccept");
    ASSERT_NE(accept, nullptr);
    Tap(*accept, 1);
    EXPECT_FALSE(Consent()->IsWaiting());
    ASSERT_TRUE(RunToBoard());
    EXPECT_TRUE(logs.Contains(
        "Consent settled: personalised ads true, tracking true, third-party sharing true"));
    EXPECT_TRUE(Hub()->Ads()->IsAcceptGDPR());

    // The stored acceptance lets the next launch pass at once.
    StartAgain();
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
    ASSERT_TRUE(Picture("consent-settings-withdraw.png"));
    Tap(*withdraw, 1);
    EXPECT_TRUE(logs.Contains("Attribution third-party sharing disabled"));
    EXPECT_EQ(logs.CountStartingWith("Consent withdrawn: the refusal was handed to "), 1);
    EXPECT_EQ(Hub()->Consent(), KYV::ConsentOutcome::Refused());
    EXPECT_FALSE(Hub()->Ads()->IsAcceptGDPR());
    EXPECT_EQ(Named("BtnWithdrawConsent"), nullptr) << "nothing left to withdraw";

    StartAgain();
    Frames(30);
    EXPECT_TRUE(Consent()->IsPanelShown()) << "the next launch asks again";
}

TEST_F(ConsentScenarioTest, WhereConsentDoesNotApplyTheGameStartsAtOnceAndKeepsIt) {
    StartAgain();  // the build's settings: consent does not apply on a desktop
    EXPECT_FALSE(Consent()->IsWaiting());
    EXPECT_FALSE(Consent()->IsPanelShown());
    ASSERT_TRUE(RunToBoard());
    EXPECT_TRUE(Hub()->HasStoredConsent());
    EXPECT_EQ(Hub()->Consent(), KYV::ConsentOutcome::Granted());
    StartAgain();
    EXPECT_FALSE(Consent()->IsWaiting());
    ASSERT_TRUE(RunToBoard());
}

}  // namespace
}  // namespace app
