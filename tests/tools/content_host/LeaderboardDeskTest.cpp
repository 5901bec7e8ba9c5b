/*
 * Checks a player, leaderboard and clan service by calling its request handler directly, without a
 * network, and then once through the content server over HTTP. One helper turns each answer into
 * JSON with the HTTP status added, and another logs a player in and returns the token that later
 * calls need. The service keeps users, scores and clans between calls, so the steps within a test
 * build on each other and their order matters. Every fixture test gets a new service and starts
 * with none of these.
 */
#include "tools/content_host/LeaderboardDesk.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"
#include "tools/content_host/ContentHost.h"

namespace content_host {
namespace {

using json = nlohmann::json;

class LeaderboardDeskTest : public ::testing::Test {
  protected:
    // The envelope of one answer, with its HTTP status as "http".
    json Ask(const std::string& method, const std::string& path, const std::string& token,
             const std::string& body = "", const LeaderboardDesk::Query& query = {}) {
        // Handle takes the query and token before the body, unlike Ask, which puts the optional
        // arguments last; swapping the two strings would still compile.
        const LeaderboardDesk::Answer answer = desk_.Handle(method, path, query, token, body);
        json envelope = json::parse(answer.body);
        // "http" is added by the test and is not in the body, whose own code is "statusCode".
        // Parsing throws if an answer is not JSON, so error answers must be JSON as well.
        envelope["http"] = answer.status;
        return envelope;
    }
    // Each call is a new login: it returns a new token even for a player who is already known. The
    // login itself goes out with an empty token.
    std::string LogIn(const std::string& playerId) {
        const json reply =
            Ask("POST", "/api/auth/login-custom", "",
                json{{"playerId", playerId}, {"gameCode", "g"}, {"platform", "ios"}}.dump());
        EXPECT_EQ(reply["statusCode"], 200);
        return reply["data"]["accessToken"];
    }

    LeaderboardDesk desk_;
};

TEST_F(LeaderboardDeskTest, OnlyALoginAsksForNoToken) {
    EXPECT_EQ(Ask("GET", "/api/auth/profile", "")["http"], 401);
    EXPECT_EQ(Ask("GET", "/api/auth/profile", "made-up")["http"], 401);
    // The playerId is missing, so this is a bad request, 400, and not a 401: logging in needs no
    // token.
    EXPECT_EQ(Ask("POST", "/api/auth/login-custom", "", R"({"gameCode":"g"})")["http"], 400);
    const std::string token = LogIn("p1");
    EXPECT_EQ(token.size(), 32u);
    const json profile = Ask("GET", "/api/auth/profile", token);
    EXPECT_EQ(profile["statusCode"], 200);
    // The login sent no country, so "VN" is what the service gives by itself.
    EXPECT_EQ(profile["data"]["country"], "VN");
    // A second login of the same player is the same user with a new token; both stay good.
    const std::string again = LogIn("p1");
    EXPECT_NE(again, token);
    EXPECT_EQ(Ask("GET", "/api/auth/profile", again)["data"]["userId"], profile["data"]["userId"]);
    // With a valid token an unknown path gives 404, so the 401 answers above were about the token.
    EXPECT_EQ(Ask("GET", "/api/auth/nowhere", token)["http"], 404);
}

TEST_F(LeaderboardDeskTest, ScoresKeepTheBestAndTheBoardsRankThem) {
    const std::string a = LogIn("a");
    const std::string b = LogIn("b");
    // Player a sends 5 and then 3. The lower score must not replace the better one, so the board
    // below shows 9 for b and 5 for a.
    Ask("POST", "/api/leaderboards/submit", a, R"({"keyName":"Level","value":5,"country":"VN"})");
    Ask("POST", "/api/leaderboards/submit", a, R"({"keyName":"Level","value":3,"country":"VN"})");
    Ask("POST", "/api/leaderboards/submit", b, R"({"keyName":"Level","value":9,"country":null})");
    // The value must be a JSON number; "9" in quotes is refused although it reads as one.
    EXPECT_EQ(
        Ask("POST", "/api/leaderboards/submit", b, R"({"keyName":"Level","value":"9"})")["http"],
        400);
    const json board = Ask("GET", "/api/leaderboards/global", a, "",
                           {{"keyName", "Level"}, {"page", "1"}, {"pageSize", "100"}});
    ASSERT_EQ(board["data"]["entries"].size(), 2u);
    EXPECT_EQ(board["data"]["entries"][0]["value"], 9);
    EXPECT_EQ(board["data"]["entries"][1]["value"], 5);
    const json around = Ask("GET", "/api/leaderboards/country/around-me", a, "",
                            {{"keyName", "Level"}, {"country", ""}, {"size", "1"}});
    // Ranks count from 1: b is ahead with 9, so a with 5 is second.
    EXPECT_EQ(around["data"]["rank"], 2);
    // Pages count from 1 too, so page 0 is a bad request and not an empty page.
    EXPECT_EQ(Ask("GET", "/api/leaderboards/global", a, "",
                  {{"keyName", "Level"}, {"page", "0"}, {"pageSize", "100"}})["http"],
              400);
    // The group id is made of the key name and the type, joined by a colon.
    EXPECT_EQ(Ask("GET", "/api/leaderboard-groups/join", a, "",
                  {{"keyName", "Level"}, {"type", "weekly"}})["data"]["groupId"],
              "Level:weekly");
}

TEST_F(LeaderboardDeskTest, ClansAreMadeFoundJoinedChattedAndLeft) {
    const std::string owner = LogIn("owner");
    const std::string guest = LogIn("guest");
    const json made = Ask("POST", "/api/clans", owner,
                          R"({"name":"Jar & Co","description":"d","type":"open","scoreType":"s",)"
                          R"("badge":"b","maxMembers":30,"requireLevel":2})");
    ASSERT_EQ(made["statusCode"], 200);
    const std::string id = made["data"]["id"];
    EXPECT_EQ(made["data"]["maxMembers"], 30);

    // The clan is named "Jar & Co"; finding it by "jar & co" shows that the search ignores case.
    const json found =
        Ask("GET", "/api/clans", guest, "",
            {{"search", "jar & co"}, {"type", "open"}, {"page", "1"}, {"pageSize", "20"}});
    ASSERT_EQ(found["data"]["clans"].size(), 1u);
    // Asking to join only records a request, even though the clan's type is "open". The member
    // list below therefore still has one entry, the owner.
    EXPECT_EQ(
        Ask("POST", "/api/clans/" + id + "/join-request", guest)["data"]["joinRequests"].size(),
        1u);
    const json withMembers =
        Ask("GET", "/api/clans/" + id, guest, "", {{"includeMembers", "True"}});
    EXPECT_EQ(withMembers["data"]["members"].size(), 1u);
    // With "False" the members key is left out altogether, not sent as an empty list.
    EXPECT_FALSE(
        Ask("GET", "/api/clans/" + id, guest, "", {{"includeMembers", "False"}})["data"].contains(
            "members"));

    const json help = Ask("POST", "/api/clans/" + id + "/chats", owner,
                          R"({"type":"request-live","content":{"msg":"","current":0,"max":5}})");
    const std::string chat = help["data"]["id"];
    // The owner wrote this message and the guest updates it, so a change is not limited to the
    // author.
    const json updated = Ask("PUT", "/api/clans/" + id + "/chats/" + chat, guest,
                             R"({"type":"request-live","content":{"msg":"","current":3,"max":5}})");
    EXPECT_EQ(updated["data"]["content"]["current"], 3);
    EXPECT_EQ(Ask("POST", "/api/clans/" + id + "/chats", owner,
                  R"({"type":"other","content":{}})")["http"],
              400);

    EXPECT_EQ(Ask("GET", "/api/auth/my-clan", owner)["data"]["id"], id);
    // Leaving comes last because the checks above need the owner in the clan. Afterwards the owner
    // has no clan, yet the clan itself still answers, with an empty member list.
    Ask("PUT", "/api/clans/" + id + "/leave", owner);
    EXPECT_TRUE(Ask("GET", "/api/auth/my-clan", owner)["data"].is_null());
    EXPECT_TRUE(Ask("GET", "/api/clans/" + id + "/members", owner)["data"]["members"].empty());
    // An encoded "/" stays inside its segment: no such clan, not a sub-path.
    EXPECT_EQ(Ask("GET", "/api/clans/" + id + "%2Fmembers", owner)["http"], 404);
}

TEST(LeaderboardRoutesTest, TheHostAnswersTheServiceOnlyWhenAsked) {
    // This test has no fixture to switch the console log, so it turns it off here and on again at
    // the end.
    eng::Log::SetConsoleEnabled(false);
    eng::test::TempFolder folder("mj-desk");
    const std::string login = R"({"playerId":"p","gameCode":"g","platform":"ios"})";
    for (const bool serve : {false, true}) {
        ContentHost host({folder.Path(), "content-token", 0});
        // Set before Start in both rounds. With false the login is just a POST to a read-only
        // server, 405; with true it reaches the service, 200.
        host.ServeLeaderboard(serve);
        ASSERT_TRUE(host.Start());
        httplib::Client client("127.0.0.1", host.Port());
        const auto reply = client.Post("/api/auth/login-custom", login, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, serve ? 200 : 405);
        if (serve) {
            const std::string token = json::parse(reply->body)["data"]["accessToken"];
            // The service reads its token from x-access-token, apart from the Authorization header
            // that guards the content files.
            const auto profile =
                client.Get("/api/auth/profile", httplib::Headers{{"x-access-token", token}});
            ASSERT_TRUE(profile);
            EXPECT_EQ(profile->status, 200);
            // The content files still want the content token.
            EXPECT_EQ(client.Get("/catalogue.json")->status, 401);
        }
        host.Stop();
    }
    eng::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace content_host
