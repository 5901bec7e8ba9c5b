/*
 * Sends GET, POST and PUT requests through NetworkBase to a loopback server and checks what
 * arrives there and what text the caller gets. Tests set status_ and reply_ before a request; the
 * recording handler notes the request in seen_ and answers with them. Run starts a request and
 * drains the dispatcher until its callback has delivered the text, after which seen_ describes
 * that request. The last test also listens to the log to make sure that credentials stay out of
 * it.
 */
#include "game/online/NetworkBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/net/LoopbackServer.h"

namespace KYV {
namespace {

using eng::test::DrainUntil;
using eng::test::LoopbackServer;
using json = nlohmann::ordered_json;

// What the loopback service saw of the last request.
struct Seen {
    // The server's thread writes these fields and the test's thread reads them, so both sides take
    // this lock.
    std::mutex lock;
    std::string method;
    std::string target;  // path and raw query
    std::string body;
    std::string contentType;
    std::string extra;
};

class NetworkBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard guard(seen_.lock);
                seen_.method = req.method;
                seen_.target = req.target;
                seen_.body = req.body;
                seen_.contentType = req.get_header_value("Content-Type");
                seen_.extra = req.get_header_value("X-Extra");
            }
            res.status = status_;
            res.set_content(reply_, "application/json");
        };
        // Answers only when the test lets it (bounded: 5 s at most).
        server_.Http().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !release_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content(R"({"statusCode":200,"data":1})", "application/json");
        });
        // The catch-all comes after /stall because the server tries its handlers in the order of
        // registration; the other way round it would answer /stall at once.
        server_.Http().Get(".*", record);
        server_.Http().Post(".*", record);
        server_.Http().Put(".*", record);
    }

    // Runs one request to completion and returns its result.
    template <typename Start>
    std::string Run(Start start) {
        std::optional<std::string> result;
        start([&](std::string text) { result = std::move(text); });
        EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return result.has_value(); }));
        return result.value_or("<none>");
    }

    std::string Get(const std::string& path, const NetworkBase::Body& body) {
        return Run([&](NetworkBase::Result done) {
            NetworkBase::Get(client_, server_.Url(path), body, nullptr, std::move(done));
        });
    }

    // Frees a handler still waiting in /stall, also when a test ended early, so that it does not
    // sleep out its full bound.
    void TearDown() override { release_ = true; }

    Seen seen_;
    // Atomic because the test sets it while the handler polls it on the server's thread.
    std::atomic<bool> release_{false};
    std::string reply_ = R"({"statusCode":200,"data":{"a":1}})";
    int status_ = 200;
    // Declared after the state its handlers use, so it is destroyed before that state. In the same
    // way client_ follows the dispatcher_ it is built on.
    LoopbackServer server_;
    eng::MainThreadDispatcher dispatcher_;
    eng::HttpClient client_{dispatcher_};
};

TEST_F(NetworkBaseTest, GetBuildsTheQueryFromTheBodyMembers) {
    struct Case {
        NetworkBase::Body body;
        std::string target;
    };
    // No body and an empty object both leave out the question mark. Null, objects and lists keep
    // their key with an empty value, and booleans are written True and False. Other text is
    // percent-encoded byte by byte in UTF-8, so ü becomes %C3%BC.
    const std::vector<Case> cases = {
        {std::nullopt, "/list"},
        {json::object(), "/list"},
        {json{{"key", "a b&c"}, {"page", 2}}, "/list?key=a%20b%26c&page=2"},
        {json{{"name", nullptr}, {"on", true}, {"off", false}}, "/list?name=&on=True&off=False"},
        {json{{"nested", {{"x", 1}}}, {"list", {1, 2}}, {"f", 1.5}}, "/list?nested=&list=&f=1.5"},
        {json{{"ünï", "é/?"}}, "/list?%C3%BCn%C3%AF=%C3%A9%2F%3F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get("/list", c.body), R"({"a":1})");
        std::lock_guard guard(seen_.lock);
        EXPECT_EQ(seen_.method, "GET");
        EXPECT_EQ(seen_.target, c.target);
        // The members travel in the query alone, yet the JSON content type is sent even without a
        // body.
        EXPECT_EQ(seen_.body, "");
        EXPECT_EQ(seen_.contentType, "application/json");
    }
}

TEST_F(NetworkBaseTest, AbsentBodiesAreNullForPostAndEmptyForPut) {
    EXPECT_EQ(Run([&](auto done) {
                  NetworkBase::Post(client_, server_.Url("/p"), std::nullopt, nullptr, done);
              }),
              R"({"a":1})");
    {
        std::lock_guard guard(seen_.lock);
        EXPECT_EQ(seen_.method, "POST");
        // An absent body is posted as the four characters of the JSON literal null; the PUT below
        // sends no bytes at all, with the same content type.
        EXPECT_EQ(seen_.body, "null");
        EXPECT_EQ(seen_.contentType, "application/json");
    }
    Run([&](auto done) {
        NetworkBase::Put(client_, server_.Url("/u"), std::nullopt, nullptr, done);
    });
    {
        std::lock_guard guard(seen_.lock);
        EXPECT_EQ(seen_.method, "PUT");
        EXPECT_EQ(seen_.body, "");
        EXPECT_EQ(seen_.contentType, "application/json");
    }
    // A record goes compact, members in their order, absent values as null.
    Run([&](auto done) {
        NetworkBase::Put(client_, server_.Url("/u"), json{{"z", 1}, {"a", nullptr}}, nullptr, done);
    });
    std::lock_guard guard(seen_.lock);
    // The key z staying ahead of a shows that the order of insertion is kept; nlohmann's default
    // json type would have sorted them.
    EXPECT_EQ(seen_.body, R"({"z":1,"a":null})");
}

TEST_F(NetworkBaseTest, HeadersAreSetInOrderAndReplaceTheContentType) {
    // The lower-case name still replaces the default Content-Type, as header names ignore case.
    // The repeated X-Extra checks that a later value replaces an earlier one: were both sent, the
    // server would read the first, "one".
    const NetworkBase::Headers headers = {
        {"X-Extra", "one"}, {"content-type", "text/plain"}, {"X-Extra", "two"}};
    Run([&](auto done) {
        NetworkBase::Post(client_, server_.Url("/p"), json{{"a", 1}}, &headers, done);
    });
    std::lock_guard guard(seen_.lock);
    EXPECT_EQ(seen_.contentType, "text/plain");
    EXPECT_EQ(seen_.extra, "two");
}

TEST_F(NetworkBaseTest, EnvelopeDecidesTheResult) {
    struct Case {
        int http;
        std::string reply;
        std::string result;
    };
    // Success takes an HTTP success and a statusCode that is a number equal to 200: 200.0 passes,
    // while "200" and true do not. Data comes back as JSON text, so a string keeps its quotes and
    // missing data reads "null", which tells it apart from the empty text of a failure.
    const std::vector<Case> cases = {
        {200, R"({"statusCode":200,"data":[1,{"b":"c"}]})", R"([1,{"b":"c"}])"},
        {200, R"({"statusCode":200.0,"data":7})", "7"},
        {200, R"({"statusCode":200})", "null"},
        {200, R"({"statusCode":200,"data":null})", "null"},
        {200, R"({"statusCode":200,"data":"abc"})", R"("abc")"},
        {200, R"({"statusCode":"200","data":1})", ""},
        {200, R"({"statusCode":true,"data":1})", ""},
        {200, R"({"data":1})", ""},
        {200, R"({"statusCode":404,"data":1})", ""},
        {200, "not json", ""},
        {200, "[200]", ""},
        {200, "", ""},
        {500, R"({"statusCode":200,"data":1})", ""},
        {404, R"({"statusCode":200,"data":1})", ""},
    };
    for (const Case& c : cases) {
        status_ = c.http;
        reply_ = c.reply;
        EXPECT_EQ(Get("/e", std::nullopt), c.result) << c.http << " " << c.reply;
    }
}

TEST_F(NetworkBaseTest, NoConnectionAndTimeOutCompleteWithEmptyText) {
    int closedPort = 0;
    {
        // Started and destroyed at once to obtain a port on which nothing listens any more.
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    EXPECT_EQ(Run([&](auto done) {
                  NetworkBase::Get(client_, "http://127.0.0.1:" + std::to_string(closedPort) + "/",
                                   std::nullopt, nullptr, done);
              }),
              "");

    // A service that never answers in time: the request gives up after its time-out.
    NetworkBase::Options quick;
    // Far below the 5 s that the handler may stall, so it is the client's time-out that ends the
    // request.
    quick.timeout = std::chrono::milliseconds(200);
    EXPECT_EQ(Run([&](auto done) {
                  NetworkBase::Get(client_, server_.Url("/stall"), std::nullopt, nullptr, done,
                                   quick);
              }),
              "");
    // The result is in, so the handler need not wait any longer.
    release_ = true;
    EXPECT_EQ(NetworkBase::Options{}.timeout, std::chrono::seconds(10));
}

TEST_F(NetworkBaseTest, LogLinesMaskCredentialsAndIdentifiers) {
    std::vector<std::string> lines;
    // The listener writes to the local lines, so it has to be removed before this function
    // returns.
    const int token = eng::Log::AddListener(
        [&](const std::string& message, eng::LogLevel) { lines.push_back(message); });
    reply_ = R"({"statusCode":200,"data":{"accessToken":"tok-123","playerId":"p-9"}})";
    const std::string result = Run([&](auto done) {
        NetworkBase::Post(client_, server_.Url("/login"),
                          json{{"userId", "u-42"}, {"deviceId", "d-7"}, {"name", "Ann"}}, nullptr,
                          done);
    });
    status_ = 200;
    // This token sits outside data and in a reply that counts as a failure, so the masking is
    // checked on the failure path too.
    reply_ = R"({"statusCode":401,"accessToken":"tok-456"})";
    Get("/again", std::nullopt);
    eng::Log::RemoveListener(token);

    // The caller gets the data itself.
    EXPECT_EQ(result, R"({"accessToken":"tok-123","playerId":"p-9"})");
    // Without any line the loop below would pass without having checked a thing.
    ASSERT_FALSE(lines.empty());
    bool sawSuccess = false;
    for (const std::string& line : lines) {
        for (const char* secret : {"tok-123", "tok-456", "p-9", "u-42", "d-7"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        sawSuccess = sawSuccess || line.starts_with("<color=#00ff00ff>Success</color>:");
    }
    EXPECT_TRUE(sawSuccess);
    // Masking works on text that is not valid JSON as well. The blanks round the colon go away
    // with the value, and the text on either side stays.
    EXPECT_EQ(NetworkBase::Redacted(R"(oops "x-access-token" : "abc" tail)"),
              R"(oops "x-access-token":"***" tail)");
}

}  // namespace
}  // namespace KYV
