/*
 * Launches the hub against a loopback HTTP server and follows a support report from SendEmail,
 * through the player's confirmation, to the request that arrives. The fixture sets the support
 * address and a fresh public key before launch, and the report's player data is sealed to that
 * key. The server's handler runs on another thread and hands requests over in a list guarded by a
 * mutex, while the test thread runs frames until the upload is finished. The same hub fixture,
 * given a recording review service, also checks when the rating prompt is launched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/SealedBox.h"
#include "engine/log/LogCapture.h"
#include "game/core/config/Settings.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/save/SaveLog.h"
#include "game/services/support/ISupportReportConfirmation.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/services/HubFixture.h"

namespace KYV::test {
namespace {

// Answers every question with `accept`, remembering what it was shown.
class RecordingConfirmation : public eng::Component, public ISupportReportConfirmation {
  public:
    // Answers inside the call, so the tests can check `asked` right after SendEmail without
    // running a frame.
    void AskToSend(const SupportReportSummary& summary, std::function<void(bool)> answer) override {
        asked.push_back(summary);
        answer(accept);
    }
    bool accept = true;
    std::vector<SupportReportSummary> asked;
};

struct Received {
    std::string payload;
    std::string file;
    // Kept apart from `file` so that an empty file and a missing one can be told apart.
    bool hasFile = false;
};

class SupportHubTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        SaveLog::Clear();  // the run's log list is the process's, and tests share it
        // The handler runs on a thread of the server, so it takes the lock before it touches the
        // list that the test thread reads.
        server.Http().Post("/support", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock);
            Received got;
            got.payload = req.get_file_value("payload_json").content;
            got.hasFile = req.has_file("file");
            if (got.hasFile) {
                got.file = req.get_file_value("file").content;
                EXPECT_EQ(req.get_file_value("file").filename, "log.txt");
            }
            received.push_back(std::move(got));
            res.set_content("ok", "text/plain");
        });
        // The address is looked up again at each send: the second test changes it after launch and
        // expects the change to count.
        setenv(ServicesController::kSupportAddressVariable, server.Url("/support").c_str(), 1);
        // The stream is a temporary destroyed at the semicolon, which flushes and closes the file
        // before Settings::Load reads it.
        std::ofstream(folder.Path() / "settings.json")
            << nlohmann::json{{ServicesController::kSupportKeySetting, team.publicKey}}.dump();
        ASSERT_TRUE(kyv::Settings::Load(folder.Path() / "settings.json"));
        player = std::make_shared<kyv::PlayerSecret>();
        player->level = 12;
        Launch();
        kyv::Pool::Set<kyv::PlayerSecret>(player);
        // Borrowed from the scene, which owns the component: once its game object is destroyed,
        // this pointer must not be read.
        confirmation =
            &app->scene().CreateGameObject("Confirm").AddComponent<RecordingConfirmation>();
    }
    void TearDown() override {
        unsetenv(ServicesController::kSupportAddressVariable);
        HubFixture::TearDown();
        SaveLog::Clear();
    }
    std::size_t ReceivedCount() {
        std::lock_guard guard(lock);
        return received.size();
    }
    // Runs frames until `count` reports arrived and no upload is pending, or 20 s pass.
    bool WaitForReports(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Both conditions are needed. The server stores a report before its reply gets back to the
        // hub, so the count can be reached while the upload is still pending and the reply is not
        // yet logged.
        while (ReceivedCount() < count || hub->IsSendingFeedback()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The title must occur in the body. With no blank line after it, the section runs to the end,
    // because substr clips an overlong count.
    static std::string Section(const std::string& body, const std::string& title) {
        const std::size_t from = body.find(title) + title.size();
        return body.substr(from, body.find("\n\n", from) - from);
    }

    eng::SealedBox::KeyPair team = eng::SealedBox::MakeKeyPair();
    eng::test::LoopbackServer server;
    std::mutex lock;
    std::vector<Received> received;
    std::shared_ptr<kyv::PlayerSecret> player;
    RecordingConfirmation* confirmation = nullptr;
    // Built with the fixture, before SetUp, so it also captures what is logged during the launch.
    eng::LogCapture logs;
};

TEST_F(SupportHubTest, AConfirmedReportReachesTheSupportHostSealedToTheTeam) {
    hub->SendEmail("", "");
    ASSERT_EQ(confirmation->asked.size(), 1u);
    const SupportReportSummary& shown = confirmation->asked[0];
    EXPECT_EQ(shown.ticketId, hub->TicketId());
    EXPECT_TRUE(shown.dataSealed);
    EXPECT_TRUE(shown.hasFile);
    ASSERT_TRUE(WaitForReports(1));
    // Taken after WaitForReports and not before: that method locks the same mutex, which is not
    // recursive, so holding it here would deadlock.
    std::lock_guard guard(lock);
    const Received& got = received[0];
    const auto payload = nlohmann::json::parse(got.payload);
    // A player who wrote nothing is reported as the text "null", not as an empty string or a JSON
    // null.
    EXPECT_EQ(payload["content"], "null");
    EXPECT_EQ(payload["embeds"][1]["fields"][4]["value"], hub->TicketId());
    EXPECT_EQ(payload["embeds"][3]["fields"][3]["value"], "true");
    ASSERT_TRUE(got.hasFile);
    // The size shown to the player before sending is the exact number of bytes that are uploaded.
    EXPECT_EQ(got.file.size(), shown.fileBytes);
    // The player data in the file opens with the team's secret key only.
    const std::string sealed = Section(got.file, "\n\nPlayerData:\n");
    ASSERT_FALSE(sealed.empty());
    // The first character is a mark that stands outside the box, so it is stripped before opening.
    EXPECT_EQ(sealed[0], '2');
    const auto opened = eng::SealedBox::Open(sealed.substr(1), team.publicKey, team.secretKey);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(nlohmann::json::parse(*opened)["level"], 12);
    const eng::SealedBox::KeyPair stranger = eng::SealedBox::MakeKeyPair();
    EXPECT_EQ(eng::SealedBox::Open(sealed.substr(1), stranger.publicKey, stranger.secretKey),
              std::nullopt);
    EXPECT_EQ(got.file.find("\"level\""), std::string::npos);
    EXPECT_TRUE(logs.Contains("Received: ok"));
    // The mail's body ends with the greeting and a line break when the player wrote nothing.
    EXPECT_TRUE(logs.Contains("message SendEmail: Merge Jar version: 1.2\nUserId: \nHello, \n"));
}

TEST_F(SupportHubTest, NothingLeavesWithoutThePlayersConfirmationOrToAnAddressThatIsNotHttps) {
    confirmation->accept = false;
    hub->SendEmail("", "");
    EXPECT_EQ(confirmation->asked.size(), 1u);
    EXPECT_TRUE(logs.Contains("Support report not sent: the player declined"));

    // The hub is already running, so this address is judged at send time. The count stays at the 1
    // left by the declined report, which shows that the check comes before the question.
    setenv(ServicesController::kSupportAddressVariable, "http://support.example/hook", 1);
    hub->SendEmail("", "");
    EXPECT_EQ(confirmation->asked.size(), 1u);  // not even asked

    setenv(ServicesController::kSupportAddressVariable, server.Url("/support").c_str(), 1);
    // The frame after Destroy lets the removal take effect, so the next send meets a scene with no
    // one to ask.
    app->scene().Destroy(confirmation->gameObject());
    Frames(1);
    hub->SendEmail("", "");
    EXPECT_TRUE(logs.Contains("Nobody to confirm the support report: not sent"));
    // A report that was sent by mistake would arrive late; the frames give it time to show up
    // before the count is checked.
    Frames(30);
    EXPECT_EQ(ReceivedCount(), 0u);
    // The log files are written all the same, with the game data sealed.
    std::ifstream plain(hub->LogFileNonEncrPath());
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(plain)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("(sealed in log.txt)"), std::string::npos);
    EXPECT_EQ(text.find("\"level\""), std::string::npos);
}

TEST_F(SupportHubTest, AHugeLogIsCutToTheCapKeepingTheNewestMessages) {
    // 10,000 messages of 1,000 characters make 10,000,000 bytes of text alone, more than the cap
    // of 9,437,184, so the log has to be cut.
    const std::string line(1000, 'o');
    for (int i = 0; i < 10'000; ++i) {
        SaveLog::AddLog({line, "", Logs::kLog, "03/01/2025 09:00:00"});
    }
    // Added last, so it sits at the end of the log, the part that must survive the cut.
    SaveLog::AddLog({"the newest message", "", Logs::kLog, "03/01/2025 09:00:01"});
    hub->SendEmail("", "a text");
    ASSERT_EQ(confirmation->asked.size(), 1u);
    EXPECT_TRUE(confirmation->asked[0].hasFile);
    // The cap holds for the sealed file and for the plain one alike.
    for (const std::string& path : {hub->LogFilePath(), hub->LogFileNonEncrPath()}) {
        EXPECT_LE(std::filesystem::file_size(path), 9437184u) << path;
    }
    ASSERT_TRUE(WaitForReports(1));
    std::lock_guard guard(lock);
    EXPECT_TRUE(received[0].hasFile);
    EXPECT_LE(received[0].file.size(), 9437184u);
    EXPECT_NE(received[0].file.find("the newest message"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(received[0].payload)["content"], "a text");
}

// Answers the review request with information and records the launches.
class RecordingReview : public IReviewService {
  public:
    // Without information the answer carries nullopt and an error text, which the hub is expected
    // to log.
    void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, const std::string&)> answer) override {
        answer(hasInfo ? std::optional<ReviewInfo>(ReviewInfo{"t"}) : std::nullopt,
               hasInfo ? "" : "PlayStoreNotFound");
    }
    void LaunchReviewFlow(const ReviewInfo&,
                          std::function<void(const std::string&)> done) override {
        ++launches;
        done("");
    }
    bool hasInfo = true;
    int launches = 0;
};

class RateUsTest : public HubFixture {};

TEST_F(RateUsTest, ThePromptShowsOnlyWithReviewInformation) {
    for (const bool hasInfo : {false, true}) {
        SCOPED_TRACE(hasInfo);
        // A new capture for each turn; messages left from the turn without information would
        // otherwise satisfy or break the checks of the next.
        eng::LogCapture logs;
        auto review = std::make_shared<RecordingReview>();
        review->hasInfo = hasInfo;
        // Installed through the hook so that the service is in place while the relaunched
        // controller wakes and asks for the information. The lambda shares ownership of the
        // service, and the test keeps its own pointer to count launches.
        beforeWake = [review](ServicesController& services) { services.SetReviewService(review); };
        Relaunch();
        EXPECT_EQ(hub->HasReviewInfo(), hasInfo);
        // True in both turns: the result does not tell whether the prompt was launched, so
        // `launches` is checked as well.
        EXPECT_TRUE(hub->RateUs());
        EXPECT_EQ(review->launches, hasInfo ? 1 : 0);
        EXPECT_EQ(logs.Contains("request review info error:PlayStoreNotFound"), !hasInfo);
        EXPECT_TRUE(logs.Contains("rate us"));
    }
}

}  // namespace
}  // namespace KYV::test
