#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/LoopbackPageServer.h"

namespace eng {
namespace {

class LoopbackPageServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoopbackPageServer::Callbacks callbacks;
        callbacks.onMessage = [this](const std::string& m) { messages.push_back(m); };
        callbacks.onLoaded = [this](const std::string& p) { loaded.push_back(p); };
        server = std::make_unique<LoopbackPageServer>(std::move(callbacks));
        ASSERT_TRUE(server->Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        const std::string address = server->Address();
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
    EXPECT_LT(page->body.find("window.gameBridge"), page->body.find("</head>"));
    EXPECT_NE(page->body.find("<body>rows</body>"), std::string::npos);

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
    ASSERT_TRUE(client->Get("/message?token=" + token + "&m=Add%20Gem%3F25"));
    ASSERT_TRUE(client->Post("/loaded?token=" + token, "/", "text/plain"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(server->DrainMessages(), 3);
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "Add Gem?25"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"/"}));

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
    EXPECT_TRUE(server->HasViewer(std::chrono::seconds(5)));

    const long long version = state["version"];
    auto again = client->Get("/poll?token=" + token +
                             "&after=" + std::to_string(state["next"].get<long long>()));
    EXPECT_TRUE(nlohmann::json::parse(again->body)["calls"].empty());
    server->ClosePage();
    EXPECT_FALSE(server->HasPage());
    auto closed = client->Get("/poll?token=" + token);
    EXPECT_GT(nlohmann::json::parse(closed->body)["version"].get<long long>(), version);
    auto page = client->Get("/?token=" + token);
    EXPECT_NE(page->body.find("The debug menu is closed."), std::string::npos);
}

}  // namespace
}  // namespace eng
