/*
 * Drives the loopback page server through a real HTTP client: who is let in, how page messages
 * reach the game, and how the game's calls reach the page. The fixture starts a server and cuts
 * the run's token out of its address, and the requests then carry that token, or a wrong or absent
 * one. Messages posted by the page wait in the server until DrainMessages hands them to the
 * callbacks, while calls to the page wait until a poll fetches them. The last two tests cover the
 * helpers for waiting on a listener thread and for checking peers, comparing secrets and escaping
 * logged text.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/TextForLog.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpAddress.h"
#include "engine/net/ListenerStart.h"
#include "engine/net/LoopbackPageServer.h"

namespace eng {
namespace {

class LoopbackPageServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoopbackPageServer::Callbacks callbacks;
        // The callbacks only record, and they run inside DrainMessages on the test's thread, so
        // the vectors need no lock.
        callbacks.onMessage = [this](const std::string& m) { messages.push_back(m); };
        callbacks.onLoaded = [this](const std::string& p) { loaded.push_back(p); };
        LoopbackPageServer::PageSettings settings;
        settings.callableFunctions = {"updateButtonText"};
        settings.pageScript = "  window.pageHelper = 1;\n";
        settings.closedPage = "<html><head></head><body>Closed for now.</body></html>";
        settings.logName = "Test page";
        server = std::make_unique<LoopbackPageServer>(std::move(callbacks), std::move(settings));
        ASSERT_TRUE(server->Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        const std::string address = server->Address();
        // The text "token=" is 6 characters long, so this keeps what follows it to the end of the
        // address.
        token = address.substr(address.find("token=") + 6);
    }

    std::vector<std::string> messages;
    std::vector<std::string> loaded;
    std::unique_ptr<LoopbackPageServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string token;
};

TEST_F(LoopbackPageServerTest, ServesThePageWithItsBridgeOnlyWithTheRunsToken) {
    server->SetPage("<html><head><title>t</title></head><body>rows</body></html>");
    EXPECT_EQ(token.size(), 32u);

    auto page = client->Get("/?token=" + token);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("window.gameBridge"), std::string::npos);
    // The bridge has to stand inside the head, so that it exists before scripts in the body run.
    EXPECT_LT(page->body.find("window.gameBridge"), page->body.find("</head>"));
    EXPECT_NE(page->body.find("<body>rows</body>"), std::string::npos);

    // No token, an empty one, the right one with a character too many (33 instead of 32), and two
    // other routes without any. A match on the first 32 characters alone would let the third
    // through.
    const std::vector<std::string> paths = {"/", "/?token=", "/?token=" + token + "0", "/poll",
                                            "/message?m=Add%20Gem%3F5"};
    for (const std::string& path : paths) {
        auto refused = client->Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 403) << path;
    }
    auto post = client->Post("/message?token=wrong", "Add Gem?5", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 403);
    // Without this drain the next check would prove nothing, since even an accepted message stays
    // out of the vector until then.
    server->DrainMessages();
    EXPECT_TRUE(messages.empty());
}

TEST_F(LoopbackPageServerTest, RefusesAHostHeaderThatIsNotLoopback) {
    server->SetPage("<html><head></head><body></body></html>");
    httplib::Headers rebinding = {{"Host", "attacker.example:" + std::to_string(server->port())}};
    auto refused = client->Get("/?token=" + token, rebinding);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    httplib::Headers local = {{"Host", "localhost:" + std::to_string(server->port())}};
    auto admitted = client->Get("/?token=" + token, local);
    ASSERT_TRUE(admitted);
    EXPECT_EQ(admitted->status, 200);
}

TEST_F(LoopbackPageServerTest, MessagesWaitForTheMainThreadAndKeepTheirOrder) {
    server->SetPage("<html><head></head><body></body></html>");
    ASSERT_TRUE(client->Post("/message?token=" + token, "first", "text/plain"));
    // A message may also come in the query, percent-encoded: %20 is a space and %3F a question
    // mark, which gives "Add Gem?25".
    ASSERT_TRUE(client->Get("/message?token=" + token + "&m=Add%20Gem%3F25"));
    ASSERT_TRUE(client->Post("/loaded?token=" + token, "/", "text/plain"));
    EXPECT_TRUE(messages.empty());
    // The count covers both kinds: two messages and one load notice.
    EXPECT_EQ(server->DrainMessages(), 3);
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "Add Gem?25"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"/"}));

    // One byte over the limit is the smallest size to be refused. The count of 2 after the drain
    // shows that no shortened message was queued instead.
    const std::string tooLong(LoopbackPageServer::kMaxMessageBytes + 1, 'x');
    auto refused = client->Post("/message?token=" + token, tooLong, "text/plain");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    server->DrainMessages();
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(LoopbackPageServerTest, ThePollCarriesTheGamesCallsAndANewPageVersion) {
    server->SetPage("<html><head></head><body>one</body></html>");
    server->Call("updateButtonText", {"button_Show FPS", "Hide FPS"});
    auto poll = client->Get("/poll?token=" + token + "&after=0");
    ASSERT_TRUE(poll);
    const auto state = nlohmann::json::parse(poll->body);
    ASSERT_EQ(state["calls"].size(), 1u);
    EXPECT_EQ(state["calls"][0]["fn"], "updateButtonText");
    EXPECT_EQ(state["calls"][0]["args"][1], "Hide FPS");
    // The poll just made is enough to count as a viewer within the last five seconds.
    EXPECT_TRUE(server->HasViewer(std::chrono::seconds(5)));

    const long long version = state["version"];
    // Sending "next" back as "after" tells the server which calls were already received, so the
    // same call is not delivered twice.
    auto again = client->Get("/poll?token=" + token +
                             "&after=" + std::to_string(state["next"].get<long long>()));
    EXPECT_TRUE(nlohmann::json::parse(again->body)["calls"].empty());
    server->ClosePage();
    EXPECT_FALSE(server->HasPage());
    auto closed = client->Get("/poll?token=" + token);
    // Closing raises the version, so a page that polls can tell that its content is out of date.
    // The root address then serves the closedPage text.
    EXPECT_GT(nlohmann::json::parse(closed->body)["version"].get<long long>(), version);
    auto page = client->Get("/?token=" + token);
    EXPECT_NE(page->body.find("Closed for now."), std::string::npos);
    // The page runs only the functions its settings name, beside their own script.
    EXPECT_NE(page->body.find("var allowed = {\"updateButtonText\":true};"), std::string::npos);
    EXPECT_NE(page->body.find("window.pageHelper = 1;"), std::string::npos);
}

// A listener thread that ends without listening, or never reports, does not hold the
// starting thread.
TEST(ListenerStartTest, TheWaitEndsWhenTheListenerRunsEndsOrTimesOut) {
    struct Case {
        bool listening;
        bool ended;
        bool started;
    };
    // The third row has neither flag set, so only the 20 ms limit ends its wait. The fourth has
    // both, and listening wins: a listener seen running counts as started even if the ended flag
    // is up.
    for (const Case& c : {Case{true, false, true}, Case{false, true, false},
                          Case{false, false, false}, Case{true, true, true}}) {
        std::atomic<bool> ended{c.ended};
        EXPECT_EQ(
            WaitForListener([&] { return c.listening; }, ended, std::chrono::milliseconds(20)),
            c.started)
            << c.listening << c.ended;
    }
    // A listen call that ends later, on its own thread.
    std::atomic<bool> ended{false};
    std::thread listener([&] { ended = true; });
    // With an hour as the limit, only the ended flag can finish this wait in reasonable time.
    EXPECT_FALSE(WaitForListener([] { return false; }, ended, std::chrono::hours(1)));
    listener.join();
}

// What the server admits by: a loopback peer, the token compared in constant time, and
// outside text escaped before it reaches the log.
TEST(LoopbackChecksTest, PeersSecretsAndLoggedText) {
    // The whole 127.x.x.x block counts, as do IPv6 loopback with or without brackets and an IPv4
    // loopback address mapped into IPv6.
    for (const char* peer :
         {"127.0.0.1", "127.8.9.1", "::1", "[::1]", "::ffff:127.0.0.1", "localhost"}) {
        EXPECT_TRUE(IsLoopbackHost(peer)) << peer;
    }
    for (const char* peer : {"10.0.0.1", "127.0.0.1.example", "::ffff:10.0.0.1", "", "128.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(peer)) << peer;
    }
    EXPECT_TRUE(SameSecret("abc", "abc"));
    EXPECT_FALSE(SameSecret("abd", "abc"));
    EXPECT_FALSE(SameSecret("ab", "abc"));
    EXPECT_FALSE(SameSecret("", "")) << "an empty secret matches nothing";
    // The backslash is escaped as well, so a literal \x0a in outside text cannot be mistaken for
    // an escaped newline. DEL and bytes above ASCII get the same form.
    EXPECT_EQ(TextForLog("a\nb\\c\x7f\xff"), "a\\x0ab\\x5cc\\x7f\\xff");
    EXPECT_EQ(TextForLog(std::string(300, 'x'), 200).size(), 200u);
}

}  // namespace
}  // namespace eng
