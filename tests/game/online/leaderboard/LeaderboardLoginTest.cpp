/*
 * Runs the leaderboard login against scripted server replies and a game clock that moves by
 * frames, and checks what is sent, what is stored and when the next attempt goes out. A typical
 * test scripts the replies, starts the login either to its end with Run or in the background on
 * host_, then steps frames until the module's flags and the recorded requests agree. The module is
 * used through static calls, so its token and country outlive a single login; a test that needs a
 * fresh start calls Reset and then Bind. Waits are measured in game seconds, which stand still
 * when the time scale is 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/game/online/leaderboard/LeaderboardFixture.h"

namespace KYV::test {
namespace {

class LeaderboardLoginTest : public LeaderboardFixture {
  protected:
    // A login run in the background; `ended` holds "done" or "cancelled" when it ends.
    std::shared_ptr<std::string> StartLogin(std::optional<std::string> platformId,
                                            std::optional<std::string> gameCode) {
        // Shared by the test and the coroutine, so either may let go first. An empty text means
        // that the login has not ended yet.
        auto ended = std::make_shared<std::string>();
        // The login belongs to host_ and stops when that object is destroyed. Its first stretch
        // runs inside this call: tests expect IsLoggingIn to be true straight afterwards, before a
        // frame has run.
        host_->StartCoroutine(
            Watch(LeaderboardModule::Login(std::move(platformId), std::move(gameCode)), ended),
            true);
        return ended;
    }

    // Static and with both parameters by value, so the coroutine frame owns what it uses after
    // StartLogin has returned; a reference parameter would dangle at the first suspension.
    static eng::Task<void> Watch(LeaderboardModule::Text login,
                                 std::shared_ptr<std::string> ended) {
        // Only a cancelled login is turned into a word. Another exception leaves the coroutine
        // with `ended` still empty, so a test waiting for the end fails instead of reading "done".
        try {
            co_await login;
            *ended = "done";
        } catch (const LoginCancelled&) {
            *ended = "cancelled";
        }
    }

    // Frames of a quarter second of game time until `done` holds; the game seconds they
    // took, or -1 when it did not happen within `limit` game seconds.
    double GameSecondsUntil(const std::function<bool()>& done, double limit = 30.0) {
        // `done` is asked before the first frame, so a condition that already holds gives 0. The
        // limit is checked against game time: at scale 1 and the default 30, it gives up after 121
        // frames, at 30.25. With the time scale at 0 the difference stays 0 and the limit is not
        // reached, so call this only while game time runs.
        const double start = eng::Time::time();
        while (!done()) {
            if (eng::Time::time() - start > limit) {
                // Below every lower bound used here, so EXPECT_GE(..., 5.0) also fails when the
                // awaited login does not start.
                return -1.0;
            }
            app_.RunFrame(0.25f);
        }
        return eng::Time::time() - start;
    }

    // Keeps the order of Seen(), so index 0 is the first attempt since the last ClearSeen and
    // index 1 the next. The path is compared whole.
    std::vector<SeenRequest> Logins() {
        std::vector<SeenRequest> logins;
        for (const SeenRequest& seen : Seen()) {
            if (seen.target == "/api/auth/login-custom") {
                logins.push_back(seen);
            }
        }
        return logins;
    }
};

TEST_F(LeaderboardLoginTest, BlankIdsBecomeTheDeviceAndApplicationIdentifiers) {
    struct Case {
        std::optional<std::string> platformId;
        std::optional<std::string> gameCode;
        bool isAndroid;
        std::string body;
    };
    // Each identifier is replaced on its own. In the first row the missing player id becomes
    // device-1 while qbnx-3 stays; in the third the empty game code becomes com.test.app while
    // id-9 stays. Missing, empty and whitespace-only texts all count as blank.
    const std::vector<Case> cases = {
        {std::nullopt, "qbnx-3", false,
         R"({"playerId":"device-1","gameCode":"qbnx-3","platform":"ios"})"},
        {" \t", "code", true, R"({"playerId":"device-1","gameCode":"code","platform":"android"})"},
        {"id-9", "", false, R"({"playerId":"id-9","gameCode":"com.test.app","platform":"ios"})"},
        {"id-9", std::nullopt, true,
         R"({"playerId":"id-9","gameCode":"com.test.app","platform":"android"})"},
    };
    for (const Case& c : cases) {
        // Without the reset, the token from the previous case would travel with this login and the
        // check for no tokens would fail.
        LeaderboardModule::Reset();
        LeaderboardModule::Bind(Binding(c.isAndroid));
        ClearSeen();
        EXPECT_EQ(Run(LeaderboardModule::Login(c.platformId, c.gameCode)), "");
        const std::vector<SeenRequest> logins = Logins();
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].method, "POST");
        EXPECT_EQ(logins[0].body, c.body);
        EXPECT_EQ(logins[0].contentType, "application/json");
        EXPECT_TRUE(logins[0].tokens.empty()) << "the first login carries no token";
    }
}

TEST_F(LeaderboardLoginTest, ASuccessfulLoginStoresTheReplyAndHidesItsSecretsFromTheLog) {
    eng::LogCapture log;
    ScriptLogins({LoginReply("secret-token-42")});
    EXPECT_FALSE(LeaderboardModule::IsLogin());
    // A login completes with empty text even when it succeeds, so success has to be read from the
    // module's state below.
    EXPECT_EQ(Run(LeaderboardModule::Login("player-secret", "g")), "");

    EXPECT_TRUE(LeaderboardModule::IsLogin());
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_EQ(LeaderboardModule::CountryCode(), std::optional<std::string>("VN"));
    EXPECT_EQ(LeaderboardModule::UserId(), std::optional<std::string>("u-7"));
    const NetworkBase::Headers expected = {{"x-access-token", "secret-token-42"}};
    EXPECT_EQ(LeaderboardModule::Header(), expected);
    for (const std::string& line : log.Messages()) {
        EXPECT_EQ(line.find("secret-token-42"), std::string::npos) << line;
        EXPECT_EQ(line.find("player-secret"), std::string::npos) << line;
    }
    // The request must still be logged, with the player id masked and the game code readable.
    // Without this check, a module that logged nothing would pass the loop above.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Post Request:\nUrl:" + server_.Url("") +
                                                      "/api/auth/login-custom\nBody:" +
                                                      R"({"playerId":"***","gameCode":"g",)"
                                                      R"("platform":"ios"})"));
}

TEST_F(LeaderboardLoginTest, AFailedLoginIsTriedAgainEveryFiveSecondsOfGameTime) {
    // One reply is used for each request: two failures and then a token, hence three requests in
    // all.
    ScriptLogins({FailedReply(), FailedReply(), LoginReply("t")});
    auto ended = StartLogin("p", "g");
    // Both halves matter: the count rises when the server receives the request, but the flag drops
    // once the reply has been handled, and the wait runs from there.
    ASSERT_TRUE(
        RunUntil([&] { return Logins().size() == 1 && !LeaderboardModule::IsLoggingIn(); }));

    // The next attempt goes out once 5 s of game time have passed, not before.
    const double first = GameSecondsUntil([] { return LeaderboardModule::IsLoggingIn(); });
    // Time is sampled once a frame, so a wait of 5 s may be noticed up to one 0.25 s step late.
    EXPECT_GE(first, 5.0);
    EXPECT_LE(first, 5.25);
    ASSERT_TRUE(
        RunUntil([&] { return Logins().size() == 2 && !LeaderboardModule::IsLoggingIn(); }));

    // While the time scale is 0 the wait stands still: no attempt, however long.
    eng::Time::SetTimeScale(0.0f);
    // A counted loop, since GameSecondsUntil cannot time out while the clock stands. At scale 1
    // these frames would make 25 s, five times the wait. The checks after it are EXPECT, not
    // ASSERT, so a failure does not return with the clock still stopped.
    for (int i = 0; i < 100; ++i) {
        app_.RunFrame(0.25f);
    }
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_EQ(Logins().size(), 2u);
    eng::Time::SetTimeScale(1.0f);

    // No game time passed during the pause, so the full 5 s are still ahead.
    const double second = GameSecondsUntil([] { return LeaderboardModule::IsLoggingIn(); });
    EXPECT_GE(second, 5.0);
    EXPECT_LE(second, 5.25);
    ASSERT_TRUE(
        RunUntil([&] { return Logins().size() == 3 && !LeaderboardModule::IsLoggingIn(); }));
    EXPECT_TRUE(LeaderboardModule::HasLoggedIn());
    ASSERT_TRUE(RunUntil([&] { return !ended->empty(); }));
    EXPECT_EQ(*ended, "done");
    EXPECT_EQ(Logins().size(), 3u);
}

TEST_F(LeaderboardLoginTest, ALoginReplyWithoutATokenCountsAsFailedAndIsRetried) {
    // Two ways to lack a token under status 200: data that is a text, and an object with userInfo
    // but nothing to log in with.
    ScriptLogins({R"({"statusCode":200,"data":"not an object"})",
                  R"({"statusCode":200,"data":{"userInfo":{"country":"FR"}}})", LoginReply("t")});
    auto ended = StartLogin("p", "g");
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(RunUntil(
            [&] { return Logins().size() == attempt && !LeaderboardModule::IsLoggingIn(); }));
        EXPECT_FALSE(LeaderboardModule::HasLoggedIn());
        EXPECT_TRUE(LeaderboardModule::Header().empty());
        EXPECT_GE(GameSecondsUntil([] { return LeaderboardModule::IsLoggingIn(); }), 5.0);
    }
    ASSERT_TRUE(RunUntil([&] { return !ended->empty(); }));
    EXPECT_EQ(*ended, "done");
    EXPECT_TRUE(LeaderboardModule::HasLoggedIn());
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_EQ(Logins().size(), 3u);
}

TEST_F(LeaderboardLoginTest, ALaterLoginCarriesTheOldTokenAndReplacesIt) {
    LogIn("old-token");
    // The second argument is the country in the reply. With null the stored country must be
    // cleared, not kept from the earlier login.
    ScriptLogins({LoginReply("new-token", "null")});
    EXPECT_EQ(Run(LeaderboardModule::Login("player-1", "game-1")), "");
    std::vector<SeenRequest> logins = Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].tokens, std::vector<std::string>{"old-token"});

    const NetworkBase::Headers expected = {{"x-access-token", "new-token"}};
    EXPECT_EQ(LeaderboardModule::Header(), expected);
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_EQ(LeaderboardModule::CountryCode(), std::nullopt);
    ClearSeen();
    Run(LeaderboardModule::GetProfile());
    ASSERT_EQ(SeenCount(), 1u);
    EXPECT_EQ(Seen()[0].tokens, std::vector<std::string>{"new-token"});
}

TEST_F(LeaderboardLoginTest, OfTwoLoginsInOneFrameOnlyTheNewerKeepsTrying) {
    // The first login's request fails: its call ends as cancelled, and the newer call sends
    // its own request at the end of its first wait after that.
    ScriptLogins({FailedReply(), LoginReply("t")});
    auto first = StartLogin("p", "g");
    // This call finds a login under way and sends nothing yet, which is why one request is counted
    // when the first has ended.
    auto second = StartLogin("p", "g");
    EXPECT_TRUE(LeaderboardModule::IsLoggingIn());
    ASSERT_TRUE(RunUntil([&] { return !first->empty(); }));
    EXPECT_EQ(*first, "cancelled");
    EXPECT_EQ(Logins().size(), 1u);
    // A newer call that sent its request at once would give a value near 0 here.
    EXPECT_GE(GameSecondsUntil([] { return LeaderboardModule::IsLoggingIn(); }), 5.0);
    ASSERT_TRUE(RunUntil([&] { return !second->empty(); }));
    EXPECT_EQ(*second, "done");
    EXPECT_EQ(Logins().size(), 2u);

    // When the first one's request succeeds, both calls complete, each with its own request.
    LeaderboardModule::Reset();
    LeaderboardModule::Bind(Binding(false));
    ClearSeen();
    ScriptLogins({LoginReply("a"), LoginReply("b")});
    first = StartLogin("p", "g");
    second = StartLogin("p", "g");
    ASSERT_TRUE(RunUntil([&] { return !first->empty(); }));
    EXPECT_EQ(*first, "done");
    EXPECT_GE(GameSecondsUntil([] { return LeaderboardModule::IsLoggingIn(); }), 5.0);
    ASSERT_TRUE(RunUntil([&] { return !second->empty(); }));
    EXPECT_EQ(*second, "done");
    ASSERT_EQ(Logins().size(), 2u);
    // The second request carries the first login's token, so it was built after that reply had
    // been stored.
    EXPECT_EQ(Logins()[1].tokens, std::vector<std::string>{"a"});
    const NetworkBase::Headers expected = {{"x-access-token", "b"}};
    EXPECT_EQ(LeaderboardModule::Header(), expected);
}

TEST_F(LeaderboardLoginTest, ARoutineThatGoesMidRequestLeavesNoLoginMarked) {
    ScriptLogins({FailedReply()});
    auto ended = StartLogin("p", "g");
    EXPECT_TRUE(LeaderboardModule::IsLoggingIn());
    // Destroying the object ends the coroutine while its request is still open. The pointer is
    // cleared because its target is gone, and the frame of zero length moves no game time, so the
    // flag cannot drop merely because a wait ran out.
    app_.scene().DestroyImmediate(host_->gameObject());
    host_ = nullptr;
    app_.RunFrame(0.0f);
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
}

TEST_F(LeaderboardLoginTest, AnAddressThatIsNeitherHttpsNorLoopbackIsNeverSentTo) {
    LeaderboardBinding binding = Binding(false);
    binding.serviceHost = "http://leaderboard.example";
    LeaderboardModule::Bind(binding);
    // Capture begins after Bind, so the refusal must come from the login itself.
    eng::LogCapture log;
    auto ended = StartLogin("p", "g");
    app_.RunFrame(0.0f);
    EXPECT_FALSE(LeaderboardModule::IsLoggingIn());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Leaderboard service address refused: "
                             "http://leaderboard.example/api/auth/login-custom"));
    // Counts requests at the fixture's own server: the login did not fall back to the address
    // bound before.
    EXPECT_EQ(SeenCount(), 0u);
}

}  // namespace
}  // namespace KYV::test
