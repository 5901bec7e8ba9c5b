// The support row of the in-game settings in the assembled game: pressing it builds the
// report and asks the player what may be sent; only "Send" hands it to the support host (a
// loopback host of the test), and "Cancel" sends nothing. The report's game data opens with
// the support team's secret key, which the game never holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/SealedBox.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "game/ui/popups/settings/PopupSupportReport.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/DeploymentSettings.h"

namespace app {
namespace {

class SupportReportScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        server.Http().Post("/support", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock);
            files.push_back(req.has_file("file") ? req.get_file_value("file").content : "");
            payloads.push_back(req.get_file_value("payload_json").content);
            res.set_content("thanks", "text/plain");
        });
        setenv(KYV::ServicesController::kSupportAddressVariable, server.Url("/support").c_str(), 1);
        // The deployment's settings name the support team's public key.
        settings.Write(
            nlohmann::json{{KYV::ServicesController::kSupportKeySetting, team.publicKey}}.dump());
        DrawFrames();
    }
    void TearDown() override {
        unsetenv(KYV::ServicesController::kSupportAddressVariable);
        AssembledGameTest::TearDown();
    }

    std::size_t Reports() {
        std::lock_guard guard(lock);
        return files.size();
    }
    static kyv::UIModule* UI() { return kyv::ModuleProvider::Get<kyv::UIModule>(); }
    kyv::PopupSettingsIngame* OpenSettings() {
        UI()->ShowPopup<kyv::PopupSettingsIngame>(false, kyv::ShowActions::None, {},
                                                  kyv::ScreenGroupTypes::Base);
        Frames(30);
        return UI()->GetScreen<kyv::PopupSettingsIngame>();
    }
    static kyv::PopupSupportReport* Confirmation() {
        return UI()->GetScreen<kyv::PopupSupportReport>();
    }
    static bool Showing(kyv::PopupSupportReport* popup) {
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }

    eng::SealedBox::KeyPair team = eng::SealedBox::MakeKeyPair();
    eng::test::LoopbackServer server;
    eng::test::DeploymentSettings settings;
    std::mutex lock;
    std::vector<std::string> files;
    std::vector<std::string> payloads;
};

TEST_F(SupportReportScenarioTest, TheSupportRowSendsTheReportOnlyAfterThePlayerConfirms) {
    LaunchToBoard(42);
    const int level = kyv::Pool::Get<kyv::PlayerSecret>()->level;
    kyv::PopupSettingsIngame* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);

    // The support row: the report is written and the player is asked.
    Tap(settings->btnService.Get()->transform());
    Frames(40);
    kyv::PopupSupportReport* confirm = Confirmation();
    ASSERT_TRUE(Showing(confirm));
    const std::string shown = confirm->txtSummary.Get()->text();
    EXPECT_NE(shown.find("Ticket ID: "), std::string::npos);
    EXPECT_NE(shown.find("sealed"), std::string::npos);
    EXPECT_TRUE(Picture("support-report-confirmation.png"));
    auto* hub = KYV::Controllers::Get<KYV::ServicesController>();
    ASSERT_TRUE(std::filesystem::exists(hub->LogFilePath()));
    Frames(60);
    EXPECT_EQ(Reports(), 0u);  // nothing leaves while the question is open

    Tap(confirm->btnSend.Get()->transform());
    for (int i = 0; i < 2000 && (Reports() < 1 || hub->IsSendingFeedback()); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(Reports(), 1u);
    Frames(30);
    EXPECT_FALSE(Showing(Confirmation()));
    EXPECT_TRUE(logs.Contains("Received: thanks"));
    {
        std::lock_guard guard(lock);
        const std::string& file = files[0];
        const std::string title = "\n\nPlayerData:\n";
        const std::size_t from = file.find(title) + title.size();
        const std::string sealed = file.substr(from, file.find("\n\n", from) - from);
        ASSERT_FALSE(sealed.empty());
        const auto opened = eng::SealedBox::Open(sealed.substr(1), team.publicKey, team.secretKey);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(nlohmann::json::parse(*opened)["level"], level);
        EXPECT_EQ(nlohmann::json::parse(payloads[0])["embeds"][1]["fields"][4]["value"],
                  hub->TicketId());
    }

    // A second request that the player cancels sends nothing.
    settings = OpenSettings();
    Tap(settings->btnService.Get()->transform());
    Frames(40);
    confirm = Confirmation();
    ASSERT_TRUE(Showing(confirm));
    Tap(confirm->btnCancel.Get()->transform());
    Frames(60);
    EXPECT_FALSE(Showing(Confirmation()));
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(logs.Contains("Support report not sent: the player declined"));

    // The log files stay in the data folder; the readable copy holds no game data.
    Relaunch();
    std::ifstream plain(dataFolder.Path() / "log_non_encr.txt");
    const std::string text((std::istreambuf_iterator<char>(plain)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("(sealed in log.txt)"), std::string::npos);
    EXPECT_EQ(text.find("\"decoratedCollectionCount\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dataFolder.Path() / "log.txt"));
}

}  // namespace
}  // namespace app
