/*
 * Runs the HTTP client against a real server on the loopback interface and checks what reaches the
 * caller. Handlers run on the server's threads, while the client posts its results to a dispatcher
 * that the test thread drains; callbacks run only during that drain and fill an Outcome. Values
 * shared with handlers are therefore atomic or locked, and a gate holds handlers back where a test
 * needs a slow answer. The last two tests need no server: they check address parsing and the Basic
 * authorization encoding.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpAddress.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
using test::DrainUntil;
using test::LoopbackServer;

// Holds server handlers until the test opens it (or it is destroyed).
class Gate {
  public:
    // A handler still waiting when a test ends is let go here, so stopping the server need not sit
    // out the wait.
    ~Gate() { Open(); }
    void Open() {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so a waiter cannot miss the signal between testing the flag and
        // going to sleep. The flag stays set, and later waiters pass straight through.
        open_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers an Open that came before the wait as well as spurious wake-ups. The
        // 10 s limit keeps a failed test from hanging; time checks below use shorter bounds so
        // that they cannot pass because of it.
        changed_.wait_for(lock, 10s, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// What one request delivered.
struct Outcome {
    // Empty until the completion callback runs. Failures are stored here too, so a value means
    // finished, not successful.
    std::optional<HttpResponse> response;
    std::vector<HttpProgress> progress;
    bool progressAfterCompletion = false;
    std::thread::id callbackThread;

    // Both callbacks capture this, so an Outcome has to stay at one address from Send until its
    // request has ended or been cancelled.
    HttpCallbacks Callbacks() {
        return HttpCallbacks{[this](const HttpProgress& p) {
                                 // Once true it stays true, so a single late report is enough to
                                 // be noticed at the end.
                                 progressAfterCompletion =
                                     progressAfterCompletion || response.has_value();
                                 progress.push_back(p);
                             },
                             [this](HttpResponse r) {
                                 callbackThread = std::this_thread::get_id();
                                 response = std::move(r);
                             }};
    }
};

class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() { Log::SetConsoleEnabled(false); }
    ~HttpClientTest() override { Log::SetConsoleEnabled(true); }

    // Fills in only the URL. Tests that need another method start from this as well and set it
    // afterwards.
    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = server_.Url(path);
        return request;
    }

    // Sends and drains until the result is in.
    Outcome Run(HttpRequest request) {
        Outcome outcome;
        client_->Send(std::move(request), outcome.Callbacks());
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value.
        // Callers therefore assert that the response is there before they read it.
        EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return outcome.response.has_value(); }));
        return outcome;
    }

    // Declared in this order so that the client goes first, then the gate lets the
    // handlers finish, then the server stops.
    LoopbackServer server_;
    Gate gate_;
    MainThreadDispatcher dispatcher_;
    // Built with the dispatcher, which has to be declared before it. Held by pointer so that a
    // test can destroy the client early with reset().
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>(dispatcher_);
};

TEST_F(HttpClientTest, GetGivesStatusHeadersAndBody) {
    server_.Http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Greeting", "hi there");
        res.set_content("hello body", "text/plain");
    });
    server_.Http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });

    Outcome ok = Run(Get("/hello"));
    ASSERT_TRUE(ok.response);
    EXPECT_TRUE(ok.response->Ok());
    EXPECT_EQ(ok.response->status, 200);
    EXPECT_EQ(ok.response->body, "hello body");
    EXPECT_EQ(ok.response->Header("x-greeting"), "hi there") << "names compare without case";
    EXPECT_EQ(ok.response->Header("Content-Type"), "text/plain");
    // Without a redirect, the final address is the requested one.
    EXPECT_EQ(ok.response->finalUrl, server_.Url("/hello"));

    Outcome missing = Run(Get("/missing"));
    ASSERT_TRUE(missing.response);
    EXPECT_EQ(missing.response->error, HttpError::None) << "a 404 is an answer, not a failure";
    EXPECT_EQ(missing.response->status, 404);
    EXPECT_FALSE(missing.response->Ok());
    EXPECT_EQ(missing.response->body, "not here");
}

TEST_F(HttpClientTest, MethodsSendTheirBodiesAndHeaders) {
    // Answers with method, Content-Type, X-Client and body joined by single spaces. An absent
    // header leaves two spaces in a row and an empty body leaves one at the end, as the expected
    // texts show.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " +
                            req.get_header_value("X-Client") + " " + req.body,
                        "text/plain");
    };
    server_.Http().Post("/echo", echo);
    server_.Http().Put("/echo", echo);
    server_.Http().Delete("/echo", echo);
    server_.Http().Get("/echo", echo);

    struct Case {
        HttpMethod method;
        std::string body;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {HttpMethod::Post, R"({"a":1})", R"(POST application/json yes {"a":1})"},
        {HttpMethod::Put, "put body", "PUT application/json yes put body"},
        {HttpMethod::Delete, "", "DELETE application/json yes "},
        {HttpMethod::Get, "", "GET application/json yes "},
    };
    for (const auto& c : cases) {
        HttpRequest request = Get("/echo");
        request.method = c.method;
        request.body = c.body;
        request.headers = {{"Content-Type", "application/json"}, {"X-Client", "yes"}};
        Outcome outcome = Run(request);
        ASSERT_TRUE(outcome.response) << HttpMethodName(c.method);
        EXPECT_EQ(outcome.response->status, 200) << HttpMethodName(c.method);
        EXPECT_EQ(outcome.response->body, c.expected);
    }
    // A large body goes without an "Expect: 100-continue" round trip.
    HttpRequest big = Get("/echo");
    big.method = HttpMethod::Post;
    big.body = std::string(300'000, 'x');
    big.headers = {{"Content-Type", "application/octet-stream"}};
    Outcome outcome = Run(big);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->status, 200)
        << HttpErrorName(outcome.response->error) << " " << outcome.response->errorMessage;
    // The prefix ends in two spaces because this request has no X-Client header: 31 characters, so
    // 300,031 bytes in all.
    EXPECT_EQ(outcome.response->body.size(),
              std::string("POST application/octet-stream  ").size() + big.body.size());
}

TEST_F(HttpClientTest, ResultsArriveOnlyThroughTheDispatcher) {
    std::atomic<int> served{0};
    server_.Http().Get("/data", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("data", "text/plain");
        ++served;
    });
    Outcome outcome;
    HttpRequestHandle handle = client_->Send(Get("/data"), outcome.Callbacks());
    EXPECT_TRUE(handle.IsPending());
    const auto end = std::chrono::steady_clock::now() + 5s;
    // The handler counts before its answer is sent, so the count alone does not show that the
    // client has it. A filled dispatcher does. Empty() only looks and runs nothing.
    while ((served == 0 || dispatcher_.Empty()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    // Gives a callback started from a worker thread time to show itself before the check.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(outcome.response) << "nothing runs before the main thread drains";
    EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return outcome.response.has_value(); }));
    EXPECT_EQ(outcome.callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(handle.IsPending());
}

TEST_F(HttpClientTest, TimeOutEndsASlowAnswer) {
    server_.Http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Blocks well past the 200 ms time-out, as nothing opens the gate until the fixture goes.
        gate_.Wait();
        res.set_content("late", "text/plain");
    });
    HttpRequest request = Get("/slow");
    request.timeout = 200ms;
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome = Run(request);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->error, HttpError::Timeout);
    EXPECT_EQ(outcome.response->status, 0);
    // The bound lies under the gate's 10 s, so the end must come from the time-out and not from
    // the late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// A host that trickles its answer one byte at a time is given up once the transfer stays
// under the low-speed limit for its time, long before the request's own time-out.
TEST_F(HttpClientTest, ATransferUnderTheLowSpeedLimitIsGivenUp) {
    server_.Http().Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
        // One byte every 300 ms is about 3 bytes a second, far below the limit of 100. Returning
        // true without done() makes the server ask for more, so the answer has no end of its own.
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            sink.write("x", 1);
            std::this_thread::sleep_for(300ms);
            return true;
        });
    });
    HttpRequest request = Get("/trickle");
    request.timeout = 120s;
    request.lowSpeedBytesPerSecond = 100;
    request.lowSpeedTime = 1s;
    Outcome outcome;
    client_->Send(std::move(request), outcome.Callbacks());
    // Waits 60 s, half of the request's own 120 s, so a result in that time can only come from the
    // low-speed rule.
    ASSERT_TRUE(DrainUntil(
        dispatcher_, [&] { return outcome.response.has_value(); }, 60s));
    EXPECT_EQ(outcome.response->error, HttpError::Timeout);
    EXPECT_FALSE(outcome.progress.empty()) << "bytes did arrive, only too slowly";
}

TEST_F(HttpClientTest, CancelClosesTheConnectionAndSilencesCallbacks) {
    std::atomic<bool> writing{false};
    std::atomic<bool> peerGone{false};
    server_.Http().Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [&](size_t, httplib::DataSink& sink) {
                                             writing = true;
                                             const std::string chunk(4096, 'c');
                                             // A failed write is how the server learns that the
                                             // client closed the connection. Returning false then
                                             // ends the stream, which otherwise has no end.
                                             if (!sink.write(chunk.data(), chunk.size())) {
                                                 peerGone = true;
                                                 return false;
                                             }
                                             std::this_thread::sleep_for(5ms);
                                             return true;
                                         });
    });
    Outcome outcome;
    HttpRequestHandle handle = client_->Send(Get("/stream"), outcome.Callbacks());
    // The first progress report proves that the body is on its way, so the cancel meets a live
    // transfer and not a request still connecting.
    ASSERT_TRUE(DrainUntil(dispatcher_, [&] { return !outcome.progress.empty(); }));
    handle.Cancel();
    EXPECT_FALSE(handle.IsPending());
    // Counted after the cancel. The drains below would deliver reports already queued at that
    // moment, and these must be dropped too.
    const auto progressSeen = outcome.progress.size();
    ASSERT_TRUE(DrainUntil(dispatcher_, [&] { return peerGone.load(); }))
        << "the server sees the connection closed";
    // Leaves time for anything still under way to be posted, so that the last drain would bring it
    // out.
    std::this_thread::sleep_for(50ms);
    dispatcher_.Drain();
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(outcome.progress.size(), progressSeen) << "no progress after the cancel";
}

TEST_F(HttpClientTest, AConnectionDroppedMidBodyIsAnError) {
    server_.Http().Get("/half", [](const httplib::Request&, httplib::Response& res) {
        // Promises 100,000 bytes and sends chunks of 10,000 at offsets 0 to 40,000. The call at
        // offset 50,000 returns false, which closes the connection with half the promised length
        // delivered.
        res.set_content_provider(100'000, "application/zip",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= 50'000) {
                                         return false;  // hang up half way
                                     }
                                     const std::string chunk(10'000, 'z');
                                     sink.write(chunk.data(), chunk.size());
                                     return true;
                                 });
    });
    Outcome outcome = Run(Get("/half"));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->error, HttpError::ConnectionLost);
    EXPECT_FALSE(outcome.response->Ok());
}

TEST_F(HttpClientTest, BodiesOverTheCapAreRefused) {
    const std::string body(5000, 'b');
    server_.Http().Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        // Sent with a Content-Length, so the size is known before any of the body is read.
        res.set_content(body, "application/octet-stream");
    });
    server_.Http().Get("/unsized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [&](size_t offset, httplib::DataSink& sink) {
                                             // Chunked, so the client learns the size only by
                                             // counting. Writes at offsets 0 to 4000 send 5000
                                             // bytes, and the call at 5000 ends the body normally.
                                             if (offset >= body.size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sink.write(body.data(), 1000);
                                             return true;
                                         });
    });
    for (const std::string path : {"/sized", "/unsized"}) {
        HttpRequest request = Get(path);
        // One byte less than the body, to pin the limit to the byte together with the 5000 case
        // below.
        request.maxBytes = 4999;
        Outcome capped = Run(request);
        ASSERT_TRUE(capped.response) << path;
        EXPECT_EQ(capped.response->error, HttpError::TooLarge) << path;
        // What was received before the limit was passed is not handed over as a partial body.
        EXPECT_TRUE(capped.response->body.empty()) << path;

        request.maxBytes = 5000;
        Outcome fits = Run(request);
        ASSERT_TRUE(fits.response) << path;
        EXPECT_TRUE(fits.response->Ok()) << path;
        EXPECT_EQ(fits.response->body.size(), 5000u) << path << ": a body of exactly the cap";
    }
}

TEST_F(HttpClientTest, ProgressRisesToTheWholeBodyBeforeCompletion) {
    constexpr size_t kSize = 2 * 1024 * 1024;
    server_.Http().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kSize, "application/octet-stream",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // The length passed in is what remains, so 2 MiB goes out in
                                     // 32 chunks of 65,536 bytes. The short sleep after each
                                     // spreads them out, so that there is more than one report to
                                     // compare.
                                     const std::string chunk(std::min<size_t>(length, 65536),
                                                             static_cast<char>(offset % 251));
                                     sink.write(chunk.data(), chunk.size());
                                     std::this_thread::sleep_for(1ms);
                                     return true;
                                 });
    });
    Outcome outcome = Run(Get("/big"));
    ASSERT_TRUE(outcome.response);
    ASSERT_TRUE(outcome.response->Ok());
    EXPECT_EQ(outcome.response->body.size(), kSize);
    ASSERT_GE(outcome.progress.size(), 2u);
    EXPECT_FALSE(outcome.progressAfterCompletion);
    for (size_t i = 1; i < outcome.progress.size(); ++i) {
        // Equal neighbours are allowed; the count may stand still but not fall.
        EXPECT_GE(outcome.progress[i].received, outcome.progress[i - 1].received);
    }
    EXPECT_EQ(outcome.progress.back().received, kSize);
    // The total is known because this answer has a fixed length.
    EXPECT_EQ(outcome.progress.back().total, kSize);
}

TEST_F(HttpClientTest, RedirectsKeepCredentialsOnlyWithinTheOrigin) {
    // A second server has a port of its own, which is enough to make it a different origin.
    LoopbackServer other;
    std::mutex mutex;
    std::vector<std::string> seen;  // "<server><path> <authorization>"
    auto record = [&](const std::string& who) {
        // The name is captured by value because record() has returned by the time the handler
        // runs. The mutex and the list belong to the test and are shared by reference between both
        // servers' threads.
        return [&, who](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            seen.push_back(who + req.path + " " + req.get_header_value("Authorization") + " " +
                           req.get_header_value("Cookie"));
            res.set_content("final", "text/plain");
        };
    };
    server_.Http().Get("/final", record("here"));
    other.Http().Get("/final", record("other"));
    server_.Http().Get("/same", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/final", 302);
    });
    server_.Http().Get("/away", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.Url("/final"), 307);
    });
    server_.Http().Get("/away-and-back", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.Url("/bounce"), 302);
    });
    other.Http().Get("/bounce", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server_.Url("/final"), 302);
    });

    // An empty user name with only a password is a valid pair.
    const std::string auth = BasicAuthorization("", "0123456789abcdef0123456789abcdef");
    for (const std::string path : {"/same", "/away", "/away-and-back"}) {
        HttpRequest request = Get(path);
        // The cookie counts as a credential just like the Authorization header.
        request.headers = {{"Authorization", auth}, {"Cookie", "session=1"}};
        Outcome outcome = Run(request);
        ASSERT_TRUE(outcome.response) << path;
        EXPECT_TRUE(outcome.response->Ok()) << path;
        EXPECT_EQ(outcome.response->body, "final");
    }
    client_.reset();  // closes its kept-alive connections before `other` stops
    std::lock_guard lock(mutex);
    // One entry for each request, as only /final records. The two spaces after "other/final" are
    // the empty Authorization and Cookie. The third request left and came back with its
    // credentials, so they are decided anew for each hop and not dropped for good at the first
    // foreign one.
    EXPECT_EQ(seen, (std::vector<std::string>{"here/final " + auth + " session=1", "other/final  ",
                                              "here/final " + auth + " session=1"}))
        << "kept within the origin, never sent to the other one";
}

TEST_F(HttpClientTest, RedirectsAreLimitedInNumberAndScheme) {
    server_.Http().Get("/loop", [](const httplib::Request&, httplib::Response& res) {
        // Points at itself, so only the redirect limit can end the chain.
        res.set_redirect("/loop", 302);
    });
    server_.Http().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd", 302);
    });
    server_.Http().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/secret", 301);
    });
    server_.Http().Post("/form", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/done", 303);
    });
    server_.Http().Get("/done", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + " [" + req.body + "]", "text/plain");
    });

    HttpRequest loop = Get("/loop");
    loop.maxRedirects = 3;
    Outcome looped = Run(loop);
    ASSERT_TRUE(looped.response);
    EXPECT_EQ(looped.response->error, HttpError::TooManyRedirects);

    for (const std::string path : {"/to-file", "/to-ftp"}) {
        Outcome refused = Run(Get(path));
        ASSERT_TRUE(refused.response) << path;
        // The scheme of a redirect target is checked like that of a first address, so a server
        // cannot lead the client to a local file.
        EXPECT_EQ(refused.response->error, HttpError::UnsupportedScheme) << path;
        EXPECT_TRUE(refused.response->body.empty());
    }

    HttpRequest form = Get("/form");
    form.method = HttpMethod::Post;
    form.body = "a=1";
    Outcome seeOther = Run(form);
    ASSERT_TRUE(seeOther.response);
    // The handler echoes method and body, so "GET []" shows that the 303 changed the method and
    // also dropped "a=1".
    EXPECT_EQ(seeOther.response->body, "GET []") << "See Other continues as a GET";
    EXPECT_EQ(seeOther.response->finalUrl, server_.Url("/done"));
}

TEST_F(HttpClientTest, RequestsThatMustNotGoOutAreRefused) {
    struct Case {
        std::string url;
        std::vector<HttpHeader> headers;
        HttpError error;
    };
    // Covers three stages: the address itself, credentials over plain http, and header text. Plain
    // http with credentials is refused for a remote host, while the redirect test sends them to
    // the loopback server. A line break in a value would start a second header, and a colon in a
    // name would move the point where the value begins.
    const std::vector<Case> cases = {
        {"file:///etc/passwd", {}, HttpError::UnsupportedScheme},
        {"ftp://127.0.0.1:21/x", {}, HttpError::UnsupportedScheme},
        {"gopher://127.0.0.1/x", {}, HttpError::UnsupportedScheme},
        {"/relative/path", {}, HttpError::InvalidUrl},
        {"", {}, HttpError::InvalidUrl},
        {"http://example.invalid/pack.zip",
         {{"Authorization", "Basic OnRva2Vu"}},
         HttpError::InsecureCredentials},
        {server_.Url("/x"), {{"X-Evil", "a\r\nInjected: 1"}}, HttpError::InvalidHeader},
        {server_.Url("/x"), {{"Bad:Name", "v"}}, HttpError::InvalidHeader},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.headers = c.headers;
        Outcome outcome = Run(request);
        ASSERT_TRUE(outcome.response) << c.url;
        EXPECT_EQ(outcome.response->error, c.error) << c.url;
        EXPECT_TRUE(outcome.response->body.empty()) << c.url;
        // No handler exists for /x, so a request that did go out would come back as 404. Status 0
        // shows that no answer was received.
        EXPECT_EQ(outcome.response->status, 0) << c.url;
    }
}

TEST_F(HttpClientTest, LogsShowAddressesWithoutQueryOrCredentials) {
    server_.Http().Get("/catalog.json",
                       [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Made before the first request, so that its messages are captured from the start.
    LogCapture log;
    HttpRequest request = Get("/catalog.json?token=supersecret&x=1");
    request.headers = {{"Authorization", BasicAuthorization("", "hiddenpassword")}};
    // The outcome is ignored; this test looks only at the log.
    Run(request);
    HttpRequest refused;
    // Secrets sit in three places: the user part, the query and the header. The line expected
    // below keeps only scheme, host, port and path.
    refused.url = "http://user:pw@example.invalid:8080/a?key=supersecret";
    refused.headers = request.headers;
    Run(refused);

    EXPECT_TRUE(log.Contains(LogLevel::Info, "HTTP GET " + server_.Url("/catalog.json")));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HTTP GET http://example.invalid:8080/a"));
    // Goes through every captured message, so a secret in an error line fails the test as well.
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.find("supersecret"), std::string::npos) << message;
        EXPECT_EQ(message.find(BasicAuthorization("", "hiddenpassword")), std::string::npos)
            << message;
        EXPECT_EQ(message.find("pw@"), std::string::npos) << message;
    }
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWithoutCallbacks) {
    std::atomic<int> served{0};
    server_.Http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        res.set_content("late", "text/plain");
    });
    server_.Http().Get("/fast", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
        ++served;
    });
    Outcome slow;
    Outcome fast;
    client_->Send(Get("/slow"), slow.Callbacks());
    client_->Send(Get("/fast"), fast.Callbacks());
    // The fast result is posted but not drained when the client goes.
    while (served == 0 || dispatcher_.Empty()) {
        // Waits without draining, which leaves the posted work of the fast request in the queue.
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    client_.reset();
    // The slow handler is still held for up to 10 s, so ending within 2 s means the transfer was
    // broken off.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "joins without waiting for /slow";
    gate_.Open();
    // Runs what the client had posted before it went. The outcomes staying empty shows that queued
    // callbacks are dropped with the client, not only those of unfinished requests.
    dispatcher_.Drain();
    EXPECT_FALSE(slow.response);
    EXPECT_FALSE(fast.response);
    EXPECT_TRUE(fast.progress.empty());
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnce) {
    std::atomic<int> waiting{0};
    server_.Http().Get("/together", [&](const httplib::Request&, httplib::Response& res) {
        // Counted before blocking, so the number reaches 3 only if all three requests are inside
        // the handler together. A client sending one after another would stop at 1.
        ++waiting;
        gate_.Wait();
        res.set_content("ok", "text/plain");
    });
    // Sized before the first Send: growing the vector later would move the outcomes away from the
    // addresses their callbacks hold.
    std::vector<Outcome> outcomes(3);
    for (auto& outcome : outcomes) {
        client_->Send(Get("/together"), outcome.Callbacks());
    }
    EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return waiting == 3; }))
        << "one slow request does not hold up the others";
    gate_.Open();
    EXPECT_TRUE(DrainUntil(dispatcher_, [&] {
        for (auto& o : outcomes) {
            if (!o.response) {
                return false;
            }
        }
        return true;
    }));
}

TEST(HttpAddressTest, PartsOriginsAndRedaction) {
    // Scheme and host come out in lower case, and the user part, query and fragment are kept out
    // of host, path and redacted text.
    auto full = HttpAddress::Parse("HTTP://user:pw@Example.COM:8080/a/b?token=x#frag");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->scheme, "http");
    EXPECT_EQ(full->host, "example.com");
    EXPECT_EQ(full->port, 8080);
    EXPECT_EQ(full->path, "/a/b");
    EXPECT_EQ(full->Redacted(), "http://example.com:8080/a/b");

    auto https = HttpAddress::Parse("https://example.com/x");
    ASSERT_TRUE(https);
    // Without a port in the address, the scheme supplies it.
    EXPECT_EQ(https->port, 443);
    // An origin is scheme, host and port together. A difference in scheme or port breaks it, while
    // a written-out 443, the case of the host, the path and the query do not.
    EXPECT_FALSE(https->SameOrigin(*HttpAddress::Parse("http://example.com/x")));
    EXPECT_FALSE(https->SameOrigin(*HttpAddress::Parse("https://example.com:444/x")));
    EXPECT_TRUE(https->SameOrigin(*HttpAddress::Parse("https://EXAMPLE.com:443/y?q")));

    // Text that cannot be parsed is replaced as a whole, since there is no telling which part of
    // it is secret.
    EXPECT_EQ(RedactUrl("not an address"), "<invalid address>");
    EXPECT_FALSE(HttpAddress::Parse("/relative"));

    struct Case {
        std::string url;
        bool loopback;
    };
    for (const auto& c : std::vector<Case>{{"http://localhost:1/", true},
                                           {"http://127.0.0.1/", true},
                                           {"http://127.200.3.4/", true},
                                           {"http://[::1]:8080/", true},
                                           {"http://128.0.0.1/", false},
                                           {"http://10.0.0.1/", false},
                                           {"http://localhost.example.com/", false},
                                           {"http://127.0.0.1.example.com/", false}}) {
        auto address = HttpAddress::Parse(c.url);
        ASSERT_TRUE(address) << c.url;
        EXPECT_EQ(address->IsLoopback(), c.loopback) << c.url;
    }
}

TEST(BasicAuthTest, EncodesAsRfc4648AndRfc7617) {
    // The lengths step through the padding: one byte over a multiple of three gives two "=", two
    // bytes give one, none over gives none. The last pair has bytes above 127, which go wrong if
    // char is widened with its sign: ff fe splits into 63, 63 and 56, giving "//4=".
    const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                      {"f", "Zg=="},
                                                                      {"fo", "Zm8="},
                                                                      {"foo", "Zm9v"},
                                                                      {"foob", "Zm9vYg=="},
                                                                      {"fooba", "Zm9vYmE="},
                                                                      {"foobar", "Zm9vYmFy"},
                                                                      {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded) << plain;
    }
    // The colon between name and password is encoded even when the name is empty.
    EXPECT_EQ(BasicAuthorization("", "0123456789abcdef0123456789abcdef"),
              "Basic OjAxMjM0NTY3ODlhYmNkZWYwMTIzNDU2Nzg5YWJjZGVm");
    EXPECT_EQ(BasicAuthorization("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

}  // namespace
}  // namespace eng
