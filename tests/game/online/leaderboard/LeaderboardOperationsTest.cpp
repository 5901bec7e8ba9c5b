/*
 * Checks the requests that the leaderboard, account and clan operations send, and what their
 * callers get back. One table pairs each call with the verb, path and body expected of it, and two
 * tests walk it: before a login, where each entry must be refused with nothing sent, and after
 * one, where each must send a single request with the token. The other tests cover calls that give
 * no result to wait for, a missing country and an HTTP error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "tests/game/online/leaderboard/LeaderboardFixture.h"

namespace KYV::test {
namespace {

using Module = LeaderboardModule;

// The colour markup is part of the logged text, so it has to be part of the match.
constexpr const char* kNotLoginLine = "<color=#ff0000ff>Post Failed</color>: Not login";

// One operation and the request it must send.
struct Operation {
    // Shown when a check fails; the two GetClan entries differ in it because they call the same
    // function.
    const char* name;
    // Makes a new task at each call, so building the table starts nothing and both tests can run
    // the same entries under their own login state.
    std::function<Module::Text()> start;
    const char* method;
    std::string target;
    // Compared character by character, so the order of JSON members counts. Empty means no body,
    // while "null" is a body of four letters. CreateClan takes its numbers before scoreType and
    // badge, UpdateClanInfo after them, yet both send the members in the same order.
    std::string body;
};

// Every operation that completes with the reply's data, with what it sends after a login
// whose reply named the country VN.
std::vector<Operation> Operations() {
    // Texts placed in a path or query are percent-encoded: a&b=c becomes a%26b%3Dc and so cannot
    // add a parameter, and a/b?c stays one path segment. In a JSON body the same kind of text
    // stays plain. Booleans in a query are spelled True and False. The country is not an argument;
    // it comes from the login.
    return {
        {"GetProfile", [] { return Module::GetProfile(); }, "GET", "/api/auth/profile", ""},
        {"UpdateProfile", [] { return Module::UpdateProfile(); }, "PUT", "/api/auth/profile", ""},
        {"GetGlobalLB", [] { return Module::GetGlobalLB("Level", 1, 100); }, "GET",
         "/api/leaderboards/global?keyName=Level&country=VN&page=1&pageSize=100", ""},
        {"GetCountryLB", [] { return Module::GetCountryLB("a&b=c", 2, 5); }, "GET",
         "/api/leaderboards/country?keyName=a%26b%3Dc&country=VN&page=2&pageSize=5", ""},
        {"GetGlobalAroundMe", [] { return Module::GetGlobalAroundMe("Level", 10); }, "GET",
         "/api/leaderboards/global/around-me?keyName=Level&country=VN&size=10", ""},
        {"GetCountryAroundMe", [] { return Module::GetCountryAroundMe("Level", 3); }, "GET",
         "/api/leaderboards/country/around-me?keyName=Level&country=VN&size=3", ""},
        {"JoinLeaderBoardGroup", [] { return Module::JoinLeaderBoardGroup("Level", "weekly"); },
         "GET", "/api/leaderboard-groups/join?keyName=Level&type=weekly", ""},
        {"CreateClan",
         [] { return Module::CreateClan("Jar Club", "we merge", "open", 30, 5, "stars", "b1"); },
         "POST", "/api/clans",
         R"({"name":"Jar Club","description":"we merge","type":"open","scoreType":"stars",)"
         R"("badge":"b1","maxMembers":30,"requireLevel":5})"},
        {"SearchClan", [] { return Module::SearchClan("jar & co=1", "open", 1, 20); }, "GET",
         "/api/clans?search=jar%20%26%20co%3D1&type=open&page=1&pageSize=20", ""},
        {"GetClan false", [] { return Module::GetClan("c-1", false); }, "GET",
         "/api/clans/c-1?includeMembers=False", ""},
        {"GetClan true", [] { return Module::GetClan("a/b?c", true); }, "GET",
         "/api/clans/a%2Fb%3Fc?includeMembers=True", ""},
        {"GetCurrentClan", [] { return Module::GetCurrentClan(); }, "GET", "/api/auth/my-clan", ""},
        {"UpdateClanInfo",
         [] { return Module::UpdateClanInfo("c-1", "N", "D", "closed", "level", "b2", 10, 3); },
         "PUT", "/api/clans/c-1",
         R"({"name":"N","description":"D","type":"closed","scoreType":"level","badge":"b2",)"
         R"("maxMembers":10,"requireLevel":3})"},
        {"LeaveClan", [] { return Module::LeaveClan("c-1"); }, "PUT", "/api/clans/c-1/leave", ""},
        {"GetClanMember", [] { return Module::GetClanMember("c 1"); }, "GET",
         "/api/clans/c%201/members", ""},
        {"RequestJoinMember", [] { return Module::RequestJoinMember("c-1"); }, "POST",
         "/api/clans/c-1/join-request", "null"},
        {"GetRequestJoinClan", [] { return Module::GetRequestJoinClan("c-1"); }, "POST",
         "/api/clans/c-1/join-request", "null"},
        {"CreateClanChat", [] { return Module::CreateClanChat("c-1", "hi, all"); }, "POST",
         "/api/clans/c-1/chats", R"({"type":"string","content":{"msg":"hi, all"}})"},
        {"CreateRequestLive", [] { return Module::CreateRequestLive("c-1", 5); }, "POST",
         "/api/clans/c-1/chats",
         R"({"type":"request-live","content":{"msg":"","current":0,"max":5}})"},
        {"UpdateRequestLive", [] { return Module::UpdateRequestLive("c-1", "m/2", 3, 5); }, "PUT",
         "/api/clans/c-1/chats/m%2F2",
         R"({"type":"request-live","content":{"msg":"","current":3,"max":5}})"},
    };
}

class LeaderboardOperationsTest : public LeaderboardFixture {};

TEST_F(LeaderboardOperationsTest, BeforeLoginEveryOperationIsRefusedAtOnceAndSendsNothing) {
    for (const Operation& op : Operations()) {
        // A new capture for each entry, so the count of 1 belongs to this operation alone.
        eng::LogCapture log;
        auto slot = Start(op.start());
        // Completed inside the call that started it, before any frame.
        ASSERT_TRUE(slot->has_value()) << op.name;
        // The first star reaches the optional, the second its text, so the ASSERT above has to
        // come first.
        EXPECT_EQ(**slot, "") << op.name;
        EXPECT_EQ(log.Count(kNotLoginLine), 1) << op.name;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Not logged in")) << op.name;
    }
    eng::LogCapture log;
    // These two return nothing to inspect, so their refusal shows in the log alone: one line from
    // each makes the count of 2.
    Module::SubmitScore("Level", 100);
    Module::UpdatePlatformId("new-id");
    EXPECT_EQ(log.Count(kNotLoginLine), 2);
    EXPECT_EQ(log.Count("Not logged in"), 2);
    // Gives a request that was queued by mistake the frames it would need to go out before the
    // count is taken.
    app_.RunFrames(5, 0.0f);
    EXPECT_EQ(SeenCount(), 0u);
}

TEST_F(LeaderboardOperationsTest, EachOperationSendsItsVerbPathAndMembersInOrder) {
    LogIn("tok");
    for (const Operation& op : Operations()) {
        // Leaves this operation's request at index 0 and makes the size check count it alone. The
        // login is not repeated; its token serves the whole loop.
        ClearSeen();
        // The same data comes back for every entry, so this shows that the reply's data is handed
        // on; whether the right request was sent is judged below.
        EXPECT_EQ(Run(op.start()), R"({"ok":1})") << op.name;
        const std::vector<SeenRequest> seen = Seen();
        ASSERT_EQ(seen.size(), 1u) << op.name;
        EXPECT_EQ(seen[0].method, op.method) << op.name;
        EXPECT_EQ(seen[0].target, op.target) << op.name;
        EXPECT_EQ(seen[0].body, op.body) << op.name;
        EXPECT_EQ(seen[0].contentType, "application/json") << op.name;
        EXPECT_EQ(seen[0].tokens, std::vector<std::string>{"tok"}) << op.name;
    }
}

TEST_F(LeaderboardOperationsTest, FireAndForgetOperationsSendTheirBodies) {
    LogIn("tok");
    Module::SubmitScore("Level", 100);
    // The second call starts after the first request has arrived. Started together, they could
    // arrive in either order, and the checks below go by index.
    ASSERT_TRUE(RunUntil([&] { return SeenCount() == 1; }));
    Module::UpdatePlatformId("player-2");
    ASSERT_TRUE(RunUntil([&] { return SeenCount() == 2; }));
    const std::vector<SeenRequest> seen = Seen();
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/api/leaderboards/submit");
    EXPECT_EQ(seen[0].body, R"({"keyName":"Level","value":100,"country":"VN"})");
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_EQ(seen[1].target, "/api/auth/account");
    EXPECT_EQ(seen[1].body, R"({"playerId":"player-2"})");
}

TEST_F(LeaderboardOperationsTest, WithoutACountryScoresSendNullAndQueriesAnEmptyValue) {
    LogIn("tok");
    // Has to follow LogIn, which stores the country VN.
    Module::SetCountryCode(std::nullopt);
    Module::SubmitScore("Level", -7);
    ASSERT_TRUE(RunUntil([&] { return SeenCount() == 1; }));
    Run(Module::GetGlobalAroundMe("Level", 10));
    const std::vector<SeenRequest> seen = Seen();
    ASSERT_EQ(seen.size(), 2u);
    // JSON can say that there is no value, a query cannot: the body holds null, while the query
    // keeps the parameter with nothing after the equals sign.
    EXPECT_EQ(seen[0].body, R"({"keyName":"Level","value":-7,"country":null})");
    EXPECT_EQ(seen[1].target, "/api/leaderboards/global/around-me?keyName=Level&country=&size=10");
}

TEST_F(LeaderboardOperationsTest, AFailedRequestCompletesWithEmptyTextAndIsNotRetried) {
    LogIn("tok");
    // An HTTP error whose body still holds a good envelope: a failure all the same.
    eng::test::LoopbackServer refusing;
    // One request for each connection, so no idle connection keeps a server thread busy.
    refusing.Http().set_keep_alive_max_count(1);
    // Atomic because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> asked{0};
    refusing.Http().Get(".*", [&asked](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.status = 500;
        res.set_content(R"({"statusCode":200,"data":1})", "application/json");
    });
    // Binding a new address keeps the login, otherwise the call would be refused before reaching
    // this server.
    LeaderboardBinding binding = Binding(false);
    binding.serviceHost = refusing.Url("");
    Module::Bind(binding);
    // A refused call gives empty text too; the count of 1 below shows that this one really was
    // sent.
    EXPECT_EQ(Run(Module::GetClanMember("c")), "");
    // 7.5 s of game time, longer than the 5 s after which a failed login would be tried again.
    app_.RunFrames(30, 0.25f);
    EXPECT_EQ(asked.load(), 1);
}

}  // namespace
}  // namespace KYV::test
