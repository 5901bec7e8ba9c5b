// The leaderboard client's test object in the assembled game, against the local online host
// that scripts/play starts: it logs in on its own, its debug rows submit a score and read
// both boards, and nothing of the login is written to the log or to the saved data.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/DeviceIdentity.h"
#include "engine/log/LogCapture.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/debug/rows/NewCheatCode.h"
#include "game/online/leaderboard/LeaderboardController.h"
#include "game/online/leaderboard/LeaderboardModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tools/content_host/ContentHost.h"

namespace app {
namespace {

using KYV::LeaderboardController;
using KYV::LeaderboardModule;

class LeaderboardScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        LeaderboardModule::Reset();
        std::filesystem::create_directories(dataFolder.Path() / "host-root");
        host_ = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
            dataFolder.Path() / "host-root", "local-host-token", 0});
        host_->ServeLeaderboard();
        ASSERT_TRUE(host_->Start());
        setenv(LeaderboardController::kAddressVariable, host_->Address().c_str(), 1);
    }
    void TearDown() override {
        unsetenv(LeaderboardController::kAddressVariable);
        AssembledGameTest::TearDown();
        LeaderboardModule::Reset();
        host_.reset();
    }

    // Frames until `done` holds, for up to 20 s of real time (the host answers on its own
    // threads).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Presses a debug row as the menu page does.
    static void Press(const char* label) {
        kyv::CheatCode* rows = kyv::ModuleController::cheatCode;
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(rows->GetCheatCodeParam(label), nullptr) << label;
        rows->page().Dispatch(kyv::NewCheatCode::RowId(label));
    }

    // Whether any file under `folder` holds `text`.
    static bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            if (bytes.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<content_host::ContentHost> host_;
};

TEST_F(LeaderboardScenarioTest, TheTestObjectLogsInAndItsRowsReachTheLocalHostsBoards) {
    eng::LogCapture log;
    Launch();
    ASSERT_TRUE(FramesUntil([] { return LeaderboardModule::HasLoggedIn(); }));
    EXPECT_EQ(LeaderboardModule::CountryCode(), std::optional<std::string>("VN"));
    ASSERT_EQ(LeaderboardModule::Header().size(), 1u);
    const std::string token = LeaderboardModule::Header()[0].second;
    const std::string deviceId = eng::DeviceIdentity::UniqueIdentifier();

    Press(LeaderboardController::kSubmitScoreRow);
    const std::string scored =
        R"(<color=#00ff00ff>Success</color>:{"statusCode":200,"data":{"keyName":"Level","value":100}})";
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(scored); }));
    Press(LeaderboardController::kGlobalRow);
    Press(LeaderboardController::kCountryRow);
    const std::string board =
        R"(<color=#00ff00ff>Success</color>:{"statusCode":200,"data":{"keyName":"Level",)"
        R"("page":1,"pageSize":100,"total":1,"entries":[{"rank":1,"userId":"***",)"
        R"("country":"VN","value":100}]}})";
    ASSERT_TRUE(FramesUntil([&] { return log.Count(board) == 2; }));

    for (const std::string& line : log.Messages()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
    }

    // The next run (a new process: nothing of the client carried over) logs in afresh with
    // a token of its own; no run saved a token.
    LeaderboardModule::Reset();
    Relaunch();
    ASSERT_TRUE(FramesUntil([] { return LeaderboardModule::HasLoggedIn(); }));
    const std::string second = LeaderboardModule::Header()[0].second;
    EXPECT_NE(second, token);
    app_.reset();
    EXPECT_FALSE(AnyFileHolds(dataFolder.Path(), token));
    EXPECT_FALSE(AnyFileHolds(dataFolder.Path(), second));
}

TEST_F(LeaderboardScenarioTest, WithoutAServiceAddressTheTestObjectDoesNotLogIn) {
    unsetenv(LeaderboardController::kAddressVariable);
    eng::LogCapture log;
    Launch();
    Frames(60);
    EXPECT_FALSE(LeaderboardModule::HasLoggedIn());
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_TRUE(log.Contains("Leaderboard service address not set: no login"));
    // Its rows are there all the same, and refused by the login gate.
    Press(LeaderboardController::kGlobalRow);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Not logged in"));
}

}  // namespace
}  // namespace app
